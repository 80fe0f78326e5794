#include "match/Ball.h"
#include "menu/Title.h"
#include "content/Scene.h"
#include "Ball.h"
