#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "core/stats/EnrichmentRun.h"

class CFileChooser;
class CMessageService;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QSpinBox;

// "Enrichment": asks which gene-set collections to test a selection against (those offered
// first, ticked as last used; more through "Add..."), the category size bounds and the
// background: the loaded elements, a file of one element per line, or a number. OK keeps
// the dialog open with a message while a choice is missing or a number does not read.
class CEnrichmentDlg : public QDialog {
public:
    // offered: the collections to list first, in order (the loaded one, then the last
    // used); last: the settings of the last enrichment, whose choices the dialog starts
    // from. The selection is named in the dialog's text.
    CEnrichmentDlg(QWidget* parent, CFileChooser& files, CMessageService& messages,
                   const std::vector<std::string>& offered, const CEnrichmentSettings& last,
                   const QString& selection);

    // The choices, once accepted.
    const CEnrichmentSettings& Settings() const { return settings_; }

    void accept() override;

private:
    void AddCollections();
    void ChooseBackgroundFile();
    void AddCollectionRow(const std::string& path, bool ticked);
    void FollowBackgroundKind();

    CFileChooser& files_;
    CMessageService& messages_;
    CEnrichmentSettings settings_;
    QListWidget* collections_;
    QSpinBox* categoryMin_;
    QSpinBox* categoryMax_;
    QRadioButton* loadedBackground_;
    QRadioButton* fileBackground_;
    QRadioButton* countBackground_;
    QLineEdit* backgroundFile_;
    QLineEdit* backgroundCount_;
};
