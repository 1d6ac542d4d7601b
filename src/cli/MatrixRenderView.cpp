/*
 * Draws the matrix twice, first on a scratch image to take measurements and then, with cells sized
 * from them, on the caller's painter.
 */
#include "cli/MatrixRenderView.h"

#include <QImage>
#include <QPainter>

#include "cli/MatrixCommands.h"
#include "matrix/MatrixRenderer.h"
#include "qt/QtDrawContext.h"

bool PaintMatrixView(const CRenderRequest& request, QPainter& painter, std::string& error) {
    // The matrix shows the visible sets; it takes no set arguments.
    if (!request.sets.empty()) {
        error = "unexpected " + request.sets.front();
        return false;
    }
    CWorkspace& workspace = request.context.workspace;
    CPermMatrix& matrix = BuiltMatrix(request.context);
    CMatrixRenderer renderer(workspace);
    {
        // The block ends the measuring painter before its image: locals are destroyed in reverse
        // order, and a QPainter must not outlive the device it paints on.
        QImage scratch(request.width, request.height, QImage::Format_RGB32);
        QPainter measuring(&scratch);
        CQtDrawContext dc(measuring);
        renderer.Draw(dc, request.width);
    }
    matrix.ComputeCellSize(request.width, request.height);
    renderer.ClearTextCache();
    painter.fillRect(0, 0, request.width, request.height, Qt::white);
    CQtDrawContext dc(painter);
    renderer.Draw(dc, request.width);
    return true;
}
