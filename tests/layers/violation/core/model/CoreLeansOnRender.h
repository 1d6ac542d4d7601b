#pragma once
#include "render/draw/DrawContext.h"
