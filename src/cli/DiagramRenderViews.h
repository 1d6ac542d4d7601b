#pragma once

#include <string>

#include "cli/RenderCommand.h"

// The views of the render command that show sets: the overview, a Fan or Venn diagram of
// two or three named sets, and the strip of the default ranking's top ten. With labels,
// diagrams carry their names, counts and legend, and the overview and the strip a legend
// of colours beside them.
bool PaintOverviewView(CCliContext& context, const CRenderRequest& request, QPainter& painter,
                       std::string& error);
bool PaintFanView(CCliContext& context, const CRenderRequest& request, QPainter& painter,
                  std::string& error);
bool PaintVennView(CCliContext& context, const CRenderRequest& request, QPainter& painter,
                   std::string& error);
bool PaintStripView(CCliContext& context, const CRenderRequest& request, QPainter& painter,
                    std::string& error);

// The overview at the smallest size, in the proportions 3 : 2, at which every element of
// every visible set has its cell inside its tile; the strip at cells of 150 pixels, as
// wide as its diagrams.
bool NaturalOverviewSize(CCliContext& context, CRenderRequest& request, std::string& note,
                         std::string& error);
bool NaturalStripSize(CCliContext& context, CRenderRequest& request, std::string& note,
                      std::string& error);

// The --caption auto lines of the diagrams (their test of the overlap) and of the strip
// (its criterion, test, background and correction); empty with a message in error when the
// request does not suit the view.
std::string DiagramViewCaption(CCliContext& context, const CRenderRequest& request,
                               std::string& error);
std::string StripViewCaption(CCliContext& context, const CRenderRequest& request,
                             std::string& error);
