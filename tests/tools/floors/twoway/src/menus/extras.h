#pragma once
#include "shops/store.h"
