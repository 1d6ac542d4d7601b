// Preprocessed with one library's include directories: names each layer whose headers that
// library can reach.
#if __has_include("core/model/Set.h")
layer core
#endif
#if __has_include("render/draw/DrawContext.h")
    layer render
#endif
#if __has_include("qt/QtDrawContext.h")
        layer qt
#endif
#if __has_include("gui/app/TavrinDoc.h")
            layer gui
#endif
#if __has_include("cli/CliApplication.h")
                layer cli
#endif
