#pragma once
#include "qt/QtDrawContext.h"
