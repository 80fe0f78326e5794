#pragma once
#include <unistd.h>
#include "profile/Keys.h"
