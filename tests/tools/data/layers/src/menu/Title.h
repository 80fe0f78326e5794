#pragma once
#include "platform/Math.h"
