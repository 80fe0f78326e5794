#pragma once
#include "match/Ball.h"
#include "tools/Gen.h"
