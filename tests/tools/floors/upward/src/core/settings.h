#pragma once
#include "scene/field.h"
