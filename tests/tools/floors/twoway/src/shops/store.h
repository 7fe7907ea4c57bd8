#pragma once
#include "core/runtime.h"
#include "menus/extras.h"
