#pragma once

#include <optional>
#include <string>

#include "core/import/ImportRecord.h"
#include "core/model/Session.h"

// Sessions as JSON files (*.tavrin): {"format": "tavrin-session", "version": 2, "import":
// {...}, "sets": [{"name", "ticked"}...], "columnOrder", "columns": [first element of each
// column...], "filter": {"threshold", "grey"}, "intersections": {"count": "exclusive" |
// "inclusive", "largest", "minCount", "minDegree", "maxDegree"}, "diagram": {"kind", "sets"},
// "elementShape":
// "circles" | "squares", "ranking": {"domain", "criterion", "background", "amongTicked",
// "diagramKind"}}. Version 1 files (without "columns" and "ranking") still open. Each group
// of keys is one section in SessionFile.cpp, which a new part of the session joins. Import
// records on their own are the same "import" object, as the recent-file list keeps them.

std::string ImportRecordToJson(const CImportRecord& record);
// Nothing, with error set, for text that is not a well-formed record.
std::optional<CImportRecord> ImportRecordFromJson(const std::string& text, std::string& error);

std::string SessionToJson(const CSession& session);
// Refuses, with error set and nothing applied, text that is not a session, a session of
// another or a newer version, and fields of the wrong type or value.
std::optional<CSession> SessionFromJson(const std::string& text, std::string& error);

// Whole files; on failure error names the file and the reason.
// A write refuses to replace one of the session's data files.
bool WriteSessionFile(const std::string& path, const CSession& session, std::string& error);
std::optional<CSession> ReadSessionFile(const std::string& path, std::string& error);
