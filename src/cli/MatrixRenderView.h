#pragma once

#include <string>

#include "cli/RenderCommand.h"

// The matrix view of the render command: the rebuilt matrix, its cells sized from a first,
// measuring draw at the picture's size, as the matrix window does before it paints.
bool PaintMatrixView(const CRenderRequest& request, QPainter& painter, std::string& error);
