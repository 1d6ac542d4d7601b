#pragma once

#include <string>

#include "cli/RenderCommand.h"

// The views of the render command that show sets: the overview, a Fan or Venn diagram of
// two or three named sets, and the strip of the default ranking's top ten.
bool PaintOverviewView(CCliContext& context, const CRenderRequest& request, QPainter& painter,
                       std::string& error);
bool PaintFanView(CCliContext& context, const CRenderRequest& request, QPainter& painter,
                  std::string& error);
bool PaintVennView(CCliContext& context, const CRenderRequest& request, QPainter& painter,
                   std::string& error);
bool PaintStripView(CCliContext& context, const CRenderRequest& request, QPainter& painter,
                    std::string& error);
