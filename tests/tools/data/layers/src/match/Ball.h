#pragma once
#include "shared/Names.h"
#include "menu/Title.h"
