# Fails when a source file includes a header of a layer it may not lean on.
#   cmake -DSOURCE_DIR=<src folder> -P LayerCheck.cmake
# The layers, lowest first: core, render, qt, then gui and cli side by side. A file may include
# its own layer and the ones below it; gui and cli never include each other. Inside gui, only
# the application and the main frame know the main frame, and a view or panel includes no
# other view's or panel's header, apart from the child widgets it hosts and the shared list
# widgets.
#
# The build already refuses most of these (each library's include root holds only the layers
# it may use); this check also sees what the compiler cannot: an include that climbs out of
# its folder ("../../gui/..."), which the compiler finds beside the including file, the rules
# inside gui, and an include however it is spaced ("#  include").
cmake_policy(VERSION 3.25)
if(NOT SOURCE_DIR)
    message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(include_line "^[ \t]*#[ \t]*include[ \t]*")
set(qt_include "${include_line}<Q")
set(layer_include "${include_line}[\"<](core|render|qt|gui|cli)/")
set(forbidden_core "${qt_include}|${include_line}[\"<](render|qt|gui|cli)/")
set(forbidden_render "${qt_include}|${include_line}[\"<](qt|gui|cli)/")
set(forbidden_qt "${include_line}[\"<](gui|cli)/")
set(forbidden_gui "${include_line}[\"<]cli/")
set(forbidden_cli "${include_line}[\"<]gui/")
set(view_folders matrix treemap diagrams selection ranking stats)
set(hosted_widgets
    "gui/diagrams/DiagramView.h"        # the selection panel's diagram
    "gui/diagrams/OrderedDiagramView.h" # the ranking panel's strip
    "gui/selection/ReportListCtrl.h"    # list widgets shared by both panels
    "gui/selection/ListSorter.h")

set(violations "")

# A quoted include names the layer first; anything else (a path relative to the file's own
# folder, which the compiler resolves outside every include root) is refused.
function(check_quoted_includes file)
    file(STRINGS "${file}" lines REGEX "${include_line}\"")
    foreach(line IN LISTS lines)
        if(NOT line MATCHES "${layer_include}")
            list(APPEND violations "${file}: ${line} (a relative include: includes name the layer)")
        endif()
    endforeach()
    set(violations "${violations}" PARENT_SCOPE)
endfunction()

function(check_gui_subsystems file)
    file(RELATIVE_PATH relative "${SOURCE_DIR}/gui" "${file}")
    string(REGEX MATCH "^[^/]+" folder "${relative}")
    file(STRINGS "${file}" includes REGEX "${include_line}[\"<]gui/")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE ".*[\"<](gui/[^\">]+)[\">].*" "\\1" header "${line}")
        if(header STREQUAL "gui/frames/MainFrame.h" AND NOT folder STREQUAL "app"
           AND NOT relative MATCHES "^frames/MainFrame\\.")
            list(APPEND violations "${file}: ${line} (only the application and the main frame)")
        endif()
        string(REGEX MATCH "^gui/([^/]+)/" _ "${header}")
        set(target_folder "${CMAKE_MATCH_1}")
        if(folder IN_LIST view_folders AND target_folder IN_LIST view_folders
           AND NOT target_folder STREQUAL folder AND NOT header IN_LIST hosted_widgets)
            list(APPEND violations "${file}: ${line} (a view reaches another view)")
        endif()
    endforeach()
    set(violations "${violations}" PARENT_SCOPE)
endfunction()

foreach(layer core render qt gui cli)
    file(GLOB_RECURSE files "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp")
    foreach(file IN LISTS files)
        file(STRINGS "${file}" lines REGEX "${forbidden_${layer}}")
        foreach(line IN LISTS lines)
            list(APPEND violations "${file}: ${line}")
        endforeach()
        check_quoted_includes("${file}")
        if(layer STREQUAL "gui")
            check_gui_subsystems("${file}")
        endif()
    endforeach()
endforeach()

# One unwrapped line per violation, then the failure.
if(violations)
    foreach(violation IN LISTS violations)
        message(NOTICE "layer violation: ${violation}")
    endforeach()
    list(LENGTH violations count)
    message(FATAL_ERROR "${count} layer violation(s)")
endif()
message(STATUS "Layers: no file includes a header above its layer")
