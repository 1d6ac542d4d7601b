#include "gui/frames/MainFrame.h"
#include "gui/ranking/RFFFormView.h"
