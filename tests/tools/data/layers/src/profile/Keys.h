#pragma once
#include "platform/Math.h"
#include "platform/Screen.h"
