/*
 * Saves the state of a batch run as session JSON under the one file name given. The workspace and
 * import settings pass through CaptureSession, while the other parts are copied over from the
 * session already in the context. A failed write reports its reason and returns 2.
 */
#include "cli/SessionCommand.h"

#include "cli/MatrixCommands.h"
#include "qt/SessionFile.h"

int RunSaveSessionCommand(CCliContext& context, const std::vector<std::string>& args) {
    if (args.size() != 1) {
        return RefuseCommandLine(context, "save-session takes one file name");
    }
    BuiltMatrix(context);
    CSession session = CaptureSession(context.workspace, context.session.import);
    session.diagramKind = context.session.diagramKind;
    session.diagramSets = context.session.diagramSets;
    // The window's panels are not part of a batch run; a loaded session's stay as they were.
    session.ranking = context.session.ranking;
    session.enrichment = context.session.enrichment;
    session.listedSets = context.session.listedSets;
    std::string error;
    if (!WriteCommandOutput(context, args[0], SessionToJson(session), error)) {
        context.err << "tavrin-cli: the session could not be saved to " << args[0] << ": " << error
                    << '\n';
        return 2;
    }
    return 0;
}
