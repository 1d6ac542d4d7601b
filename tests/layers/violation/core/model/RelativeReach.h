#pragma once
#include "../../gui/app/TavrinDoc.h"
