/*
 * Ties the collection, its palette and the matrix together and tells listeners when a program-wide
 * flag really changes. An import may call DrawPalettesAhead with the names it expects, and once
 * its sets are loaded ColourSetsByNames seeds the palette from the names actually present. Both
 * leave a palette seeded by the caller on that seed.
 */
#include "core/model/Workspace.h"

#include "core/model/Palette.h"

CWorkspace::CWorkspace(std::optional<std::uint32_t> paletteSeed)
    : collection(paletteSeed.value_or(CPalette::SeedFromNames({}))),
      matrix(*this),
      paletteFromNames_(!paletteSeed.has_value()) {
    collection.AddListener(&matrix);
}

void CWorkspace::ColourSetsByNames() {
    if (!paletteFromNames_) {
        return;
    }
    // The names are gathered in set order, so the seed is computed from the collection as it now
    // stands.
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(collection.GetCount()));
    for (int k = 0; k < collection.GetCount(); ++k) {
        names.push_back(collection.GetSet(k)->name);
    }
    collection.RedrawPalette(CPalette::SeedFromNames(names));
}

// Only positions past the fixed colours take drawn ones.
void CWorkspace::DrawPalettesAhead(const std::vector<std::string>& setNames) const {
    if (setNames.size() <= CPalette::FixedColours().size()) {
        return;
    }
    collection.palette.DrawAhead();
    if (paletteFromNames_) {
        CPalette(CPalette::SeedFromNames(setNames)).DrawAhead();
    }
}

void CWorkspace::SetElementShape(ElementShape shape) {
    if (shape != elementShape_) {
        elementShape_ = shape;
        Notify(&CWorkspaceListener::OnElementShapeChanged);
    }
}

void CWorkspace::SetDiagramLabels(bool on) {
    if (on != diagramLabels) {
        diagramLabels = on;
        Notify(&CWorkspaceListener::OnDiagramLabelsChanged);
    }
}

void CWorkspace::SetLogScale(bool on) {
    // The matrix holds this flag, so the comparison asks it and no second copy can drift.
    if (on != matrix.GetLogScale()) {
        matrix.SetLogScale(on);
        Notify(&CWorkspaceListener::OnLogScaleChanged);
    }
}

std::vector<std::string> CWorkspace::DataFiles() const {
    // Set files come first, then attribute tables; a path used as both is listed twice.
    std::vector<std::string> files = setFiles;
    for (const CAttributeFileChoice& table : attributes.Files()) {
        files.push_back(table.path);
    }
    return files;
}
