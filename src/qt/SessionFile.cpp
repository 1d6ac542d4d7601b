/*
 * Turns a session into indented JSON and back, and carries that text to and from disk. Each
 * section of a session is a write and a read function paired in one list; saving runs the writers
 * into a single JSON object, and loading runs the readers in the same order over one fresh
 * session, stopping at the first that reports a fault. The import record is handled ahead of the
 * sections and also has a compact JSON form of its own. Reasons for a failure grow on the way out:
 * a reader gives a few words, the parser puts a prefix before them, and the file functions add the
 * path.
 */
#include "qt/SessionFile.h"

#include <QColor>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <iterator>

#include "core/import/LineReader.h"
#include "core/matrix/ColumnOrder.h"
#include "core/model/MembershipBits.h"
#include "core/options/IntersectionOptions.h"
#include "qt/QtDrawContext.h"
#include "qt/SaveWholeFile.h"

namespace {

// The value the "format" key must hold exactly for a file to be read; with another value here,
// sessions saved earlier would be refused.
constexpr const char* kFormat = "tavrin-session";
// Session files are small; anything far larger is not one.
constexpr qint64 kMaxSessionBytes = 64 * 1024 * 1024;

// Keeps the order, and takes the strings as UTF-8. An empty vector gives an empty array, not a
// missing key, which ReadStrings would refuse.
QJsonArray StringArray(const std::vector<std::string>& strings) {
    QJsonArray array;
    for (const std::string& s : strings)
        array.append(QString::fromStdString(s));
    return array;
}

// A missing key arrives as an undefined value and fails the array test, so absent and wrongly
// typed lists are refused alike; an empty array is accepted. On false the vector may hold the
// items before the bad one, so a caller must not use it.
bool ReadStrings(const QJsonValue& value, std::vector<std::string>& strings) {
    if (!value.isArray()) {
        return false;
    }
    strings.clear();
    for (const QJsonValue& item : value.toArray()) {
        if (!item.isString()) {
            return false;
        }
        strings.push_back(item.toString().toStdString());
    }
    return true;
}

// The extra keys are written just for the kinds for which RecordFromObject demands them, so a new
// kind with settings of its own needs a change in both functions.
QJsonObject RecordObject(const CImportRecord& record) {
    QJsonObject object;
    object["kind"] = ImportKindName(record.kind);
    object["paths"] = StringArray(record.paths);
    if (record.kind == CImportRecord::Kind::kKestrix) {
        object["minGenes"] = record.minGenes;
        object["maxPValue"] = record.maxPValue;
    }
    if (record.kind == CImportRecord::Kind::kGeneSets) {
        object["pickedSets"] = StringArray(record.pickedSets);
    }
    return object;
}

// The error is filled before the first test, as the reason for a value that is no object, is
// replaced as later tests fail, and is cleared on success.
std::optional<CImportRecord> RecordFromObject(const QJsonValue& value, std::string& error) {
    error = "the import is not described";
    if (!value.isObject()) {
        return std::nullopt;
    }
    const QJsonObject object = value.toObject();
    CImportRecord record;
    // A kind that is missing or not a string reaches this lookup as an empty string, since
    // toString reports no error.
    if (!ImportKindFromName(object["kind"].toString().toStdString(), record.kind)) {
        error = "unknown kind of import '" + object["kind"].toString().toStdString() + "'";
        return std::nullopt;
    }
    // The number of paths for kinds with a fixed count. Set files and gene sets also get 1 here,
    // but the test below exempts them: they need at least one path and may have more. So five set
    // files pass, while a clusterings import with one path is refused.
    const std::size_t expected = record.kind == CImportRecord::Kind::kKestrix ||
                                         record.kind == CImportRecord::Kind::kClusterings
                                     ? 2
                                     : 1;
    if (!ReadStrings(object["paths"], record.paths) || record.paths.empty() ||
        (record.kind != CImportRecord::Kind::kSetFiles &&
         record.kind != CImportRecord::Kind::kGeneSets && record.paths.size() != expected)) {
        error = "the import's files are not listed as they should be";
        return std::nullopt;
    }
    if (record.kind == CImportRecord::Kind::kKestrix) {
        if (!object["minGenes"].isDouble() || !object["maxPValue"].isDouble()) {
            error = "the Kestrix import lacks its gene count or p-value";
            return std::nullopt;
        }
        record.minGenes = object["minGenes"].toInt();
        record.maxPValue = object["maxPValue"].toDouble();
    }
    if (record.kind == CImportRecord::Kind::kGeneSets &&
        !ReadStrings(object["pickedSets"], record.pickedSets)) {
        error = "the gene-set import lacks its picked sets";
        return std::nullopt;
    }
    error.clear();
    return record;
}

std::string Compact(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

// Valid JSON with an array at the top is refused as well, since the callers look values up by key.
// The error is set on failure only.
std::optional<QJsonObject> ParseObject(const std::string& text, std::string& error) {
    QJsonParseError parse{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &parse);
    if (parse.error != QJsonParseError::NoError || !document.isObject()) {
        error = "it is not a JSON object";
        return std::nullopt;
    }
    return document.object();
}

}  // namespace

// Builds the same object that a session file holds under "import", so the two forms cannot drift
// apart.
std::string ImportRecordToJson(const CImportRecord& record) {
    return Compact(RecordObject(record));
}

// The reason comes from whichever step failed, the parse or the reading of the record; on success
// the second step leaves the error empty.
std::optional<CImportRecord> ImportRecordFromJson(const std::string& text, std::string& error) {
    const auto object = ParseObject(text, error);
    if (!object) {
        return std::nullopt;
    }
    return RecordFromObject(*object, error);
}

namespace {

// A whole number from low to high, or nothing: JSON numbers are doubles, and 2.5 or 1e23
// must not pass for some other threshold.
std::optional<long long> WholeNumber(const QJsonValue& value, long long low, long long high) {
    if (!value.isDouble()) {
        return std::nullopt;
    }
    const double number = value.toDouble();
    // The range is tested before the cast, because casting a double that long long cannot hold is
    // undefined. With a range of 0 to 100, 3.0 gives 3, 2.5 differs from its floor of 2 and is
    // refused, and 1e23 fails the upper bound.
    if (!(number >= static_cast<double>(low) && number <= static_cast<double>(high)) ||
        number != std::floor(number)) {
        return std::nullopt;
    }
    return static_cast<long long>(number);
}

// Shows a refused value in a message as the file has it: a string in single quotes, anything else
// as JSON text.
std::string Quoted(const QJsonValue& value) {
    if (value.isString()) {
        return "'" + value.toString().toStdString() + "'";
    }
    // A JSON document takes an array or an object at its top, so the value is wrapped in an array
    // and the brackets are cut off again: 2.5 becomes [2.5] and then 2.5.
    return QJsonDocument(QJsonArray{value})
        .toJson(QJsonDocument::Compact)
        .mid(1)
        .chopped(1)
        .toStdString();
}

// One part of a session file: writes its members of the session into the file's object and
// reads them back, refusing a value it cannot take with a few words on what is wrong
// (returned; empty when all is well). A section added in a later version reads a file of
// an earlier one, which lacks its keys, as the defaults.
struct CSessionSection {
    // Must put down every key that read insists on, or a session just saved could not be opened
    // again.
    std::function<void(const CSession&, QJsonObject&)> write;
    // The returned words follow "a damaged session: " in the message, so they start in lower case
    // and have no full stop. The session may be partly filled when a fault is returned; the caller
    // drops it.
    std::function<std::string(const QJsonObject&, int version, CSession&)> read;
};

void WriteSets(const CSession& session, QJsonObject& object) {
    QJsonArray sets;
    for (const CSession::SetEntry& entry : session.sets) {
        QJsonObject set{{"name", QString::fromStdString(entry.name)}, {"ticked", entry.ticked}};
        // An empty label is left out; ReadSets gets the empty string back from the missing key.
        if (!entry.label.empty()) {
            set["label"] = QString::fromStdString(entry.label);
        }
        sets.append(set);
    }
    object["sets"] = sets;
}

// Appends to the session's sets, so it relies on being given a session whose list is still empty.
// The order of the file becomes the order of the sets.
std::string ReadSets(const QJsonObject& object, int, CSession& session) {
    if (!object["sets"].isArray()) {
        return "the sets are not listed";
    }
    for (const QJsonValue& item : object["sets"].toArray()) {
        // An item that is not an object turns into an empty one here, and so fails the test for a
        // name below. The label is not tested, as it may be absent.
        const QJsonObject entry = item.toObject();
        if (!entry["name"].isString() || !entry["ticked"].isBool()) {
            return "a set lacks its name or tick";
        }
        session.sets.push_back({entry["name"].toString().toStdString(),
                                entry["label"].toString().toStdString(), entry["ticked"].toBool()});
    }
    return {};
}

void WriteColumns(const CSession& session, QJsonObject& object) {
    object["columnOrder"] = QString::fromStdString(session.columnOrder);
    object["columns"] = StringArray(session.columns);
}

std::string ReadColumns(const QJsonObject& object, int version, CSession& session) {
    session.columnOrder = object["columnOrder"].toString().toStdString();
    std::string argument;
    // The lookup serves only to check that the ordering is known. The session keeps the whole
    // text, and the argument split off from it is dropped.
    if (ParseColumnOrder(session.columnOrder, argument) == nullptr) {
        return "unknown column ordering '" + session.columnOrder + "'";
    }
    // A file of version 1 is not asked for its columns, and the session's list then stays as it
    // was constructed. From version 2 on a missing list is a fault.
    if (version >= 2 && !ReadStrings(object["columns"], session.columns)) {
        return "the columns are not listed";
    }
    return {};
}

// The mode is stored as a boolean: true for Grey, false for Hide. A third mode would need another
// form in the file.
void WriteFilter(const CSession& session, QJsonObject& object) {
    object["filter"] = QJsonObject{{"threshold", session.filterThreshold},
                                   {"grey", session.filterMode == FilterMode::Grey}};
}

std::string ReadFilter(const QJsonObject& object, int, CSession& session) {
    // A missing section gives an empty object, which the test of "grey" then refuses; the filter
    // has no fallback to defaults.
    const QJsonObject filter = object["filter"].toObject();
    if (!filter["grey"].isBool()) {
        return "the filter lacks its mode";
    }
    // The upper bound is the greatest number of sets, and it also keeps the cast to int below from
    // losing anything.
    const auto threshold = WholeNumber(filter["threshold"], 0, kMaxSets);
    if (!threshold) {
        return "the filter threshold " + Quoted(filter["threshold"]) +
               " is not a whole number from 0 to " + std::to_string(kMaxSets);
    }
    session.filterThreshold = static_cast<int>(*threshold);
    session.filterMode = filter["grey"].toBool() ? FilterMode::Grey : FilterMode::Hide;
    return {};
}

void WriteIntersections(const CSession& session, QJsonObject& object) {
    // The reader takes only "exclusive" and "inclusive" as counting modes, so CountModeName must
    // give one of these two for the session to open again.
    const CColumnNarrowing& narrowing = session.narrowing;
    object["intersections"] = QJsonObject{{"count", CountModeName(session.countMode)},
                                          {"largest", narrowing.largest},
                                          {"minCount", narrowing.minCount},
                                          {"minDegree", narrowing.minDegree},
                                          {"maxDegree", narrowing.maxDegree}};
}

// A session written before the counting mode was kept lacks the section: exclusive counts
// and every intersection then.
std::string ReadIntersections(const QJsonObject& object, int, CSession& session) {
    if (!object.contains("intersections")) {
        return {};
    }
    // Once the section is there, it must be complete: each of its five values is tested, and none
    // falls back to a default.
    const QJsonObject shown = object["intersections"].toObject();
    const QString count = shown["count"].toString();
    if (count != "exclusive" && count != "inclusive") {
        return "the counting mode " + Quoted(shown["count"]) + " is not exclusive or inclusive";
    }
    session.countMode = count == "inclusive" ? CountMode::Inclusive : CountMode::Exclusive;
    const auto largest = WholeNumber(shown["largest"], 0, INT_MAX);
    const auto minCount = WholeNumber(shown["minCount"], 0, INT_MAX);
    const auto minDegree = WholeNumber(shown["minDegree"], 0, kMaxSets);
    const auto maxDegree = WholeNumber(shown["maxDegree"], 0, kMaxSets);
    // Equal degrees are allowed and leave a single degree: 2 to 2 passes, 3 to 2 is refused. The
    // tests for missing values come first, since the comparison reads both degrees.
    if (!largest || !minCount || !minDegree || !maxDegree || *minDegree > *maxDegree) {
        return "the shown intersections are not whole numbers with a degree range from 0 to " +
               std::to_string(kMaxSets);
    }
    // The values are matched by position, so their order here must follow that of
    // CColumnNarrowing. The bounds above make the casts exact.
    session.narrowing = {static_cast<int>(*largest), static_cast<int>(*minCount),
                         static_cast<int>(*minDegree), static_cast<int>(*maxDegree)};
    return {};
}

// Any kind other than kVenn is written as "fan", so a new kind needs a name here and in
// DiagramKindOf, or it would come back as a fan.
const char* DiagramKindName(DiagramKind kind) {
    return kind == DiagramKind::kVenn ? "venn" : "fan";
}

// The kind of a "fan" or "venn" value; nothing for any other.
std::optional<DiagramKind> DiagramKindOf(const QJsonValue& value) {
    // A value that is missing or not a string becomes an empty name and ends in the last return.
    const QString name = value.toString();
    if (name == "fan") {
        return DiagramKind::kFan;
    }
    if (name == "venn") {
        return DiagramKind::kVenn;
    }
    return std::nullopt;
}

void WriteDiagram(const CSession& session, QJsonObject& object) {
    object["diagram"] = QJsonObject{{"kind", DiagramKindName(session.diagramKind)},
                                    {"sets", StringArray(session.diagramSets)}};
}

std::string ReadDiagram(const QJsonObject& object, int, CSession& session) {
    const QJsonObject diagram = object["diagram"].toObject();
    const auto kind = DiagramKindOf(diagram["kind"]);
    // At most three sets are taken; an empty list passes, a fourth name is refused. The list is
    // read straight into the session before its length is known, which does no harm because a
    // fault discards the session.
    if (!kind || !ReadStrings(diagram["sets"], session.diagramSets) ||
        session.diagramSets.size() > 3) {
        return "the diagram lacks its kind or sets";
    }
    session.diagramKind = *kind;
    return {};
}

void WriteShape(const CSession& session, QJsonObject& object) {
    object["elementShape"] = session.elementShape == ElementShape::kSquares ? "squares" : "circles";
}

std::string ReadShape(const QJsonObject& object, int, CSession& session) {
    const QString shape = object["elementShape"].toString();
    // The shape is required in files of every version: a missing key reads as an empty name and is
    // refused.
    if (shape != "circles" && shape != "squares") {
        return "unknown element shape '" + shape.toStdString() + "'";
    }
    session.elementShape = shape == "circles" ? ElementShape::kCircles : ElementShape::kSquares;
    return {};
}

void WriteRanking(const CSession& session, QJsonObject& object) {
    using Domain = CSession::RankingSettings::Domain;
    const CSession::RankingSettings& ranking = session.ranking;
    // The criterion goes into the file by its name, so reordering the list of names does not
    // change what a saved session means. An index outside the list makes at() throw. The
    // background fits a double exactly over the range the reader accepts.
    object["ranking"] = QJsonObject{
        {"domain", ranking.domain == Domain::kPairs ? "pairs" : "triples"},
        {"criterion", QString::fromStdString(
                          RankingCriterionNames().at(static_cast<std::size_t>(ranking.criterion)))},
        {"background", static_cast<double>(ranking.background)},
        {"amongTicked", ranking.amongTicked},
        {"diagramKind", DiagramKindName(ranking.diagramKind)}};
}

std::string ReadRanking(const QJsonObject& object, int version, CSession& session) {
    using Domain = CSession::RankingSettings::Domain;
    // Version 1 files keep the default ranking. From version 2 the section is required: without it
    // the object below is empty and its domain is refused.
    if (version < 2) {
        return {};
    }
    const QJsonObject ranking = object["ranking"].toObject();
    CSession::RankingSettings& settings = session.ranking;
    const QString domain = ranking["domain"].toString();
    if (domain != "pairs" && domain != "triples") {
        return "the ranking's domain " + Quoted(ranking["domain"]) +
               " is neither pairs nor triples";
    }
    settings.domain = domain == "pairs" ? Domain::kPairs : Domain::kTriples;
    const auto& criteria = RankingCriterionNames();
    const auto criterion =
        std::find(criteria.begin(), criteria.end(), ranking["criterion"].toString().toStdString());
    if (criterion == criteria.end()) {
        return "unknown ranking criterion " + Quoted(ranking["criterion"]);
    }
    // The name's place in the list becomes the index again, the reverse of WriteRanking: the third
    // name gives 2.
    settings.criterion = static_cast<int>(criterion - criteria.begin());
    const auto kind = DiagramKindOf(ranking["diagramKind"]);
    if (!kind) {
        return "the ranking's diagram kind " + Quoted(ranking["diagramKind"]) +
               " is neither fan nor venn";
    }
    settings.diagramKind = *kind;
    // The background is typed into the panel, which takes up to nine digits.
    const auto background = WholeNumber(ranking["background"], 0, 999999999);
    if (!background) {
        return "the ranking's background " + Quoted(ranking["background"]) +
               " is not a whole number from 0 to 999999999";
    }
    settings.background = *background;
    if (!ranking["amongTicked"].isBool()) {
        return "the ranking lacks \"among the ticked sets\"";
    }
    settings.amongTicked = ranking["amongTicked"].toBool();
    return {};
}

const char* BackgroundKindName(CEnrichmentBackground::Kind kind) {
    // The switch has no default label, so a compiler can warn about a kind that is not handled.
    // kLoaded leaves it to reach the return below, which also ends the function for a value
    // outside the enumeration.
    switch (kind) {
        case CEnrichmentBackground::Kind::kList:
            return "file";
        case CEnrichmentBackground::Kind::kCount:
            return "count";
        case CEnrichmentBackground::Kind::kLoaded:
            break;
    }
    return "loaded";
}

// The file and the count are written whichever background is chosen, so the values not in use also
// survive a save and a reload.
void WriteEnrichment(const CSession& session, QJsonObject& object) {
    const CEnrichmentSettings& enrichment = session.enrichment;
    object["enrichment"] =
        QJsonObject{{"collections", StringArray(enrichment.collections)},
                    {"categoryMin", enrichment.bounds.minSize},
                    {"categoryMax", enrichment.bounds.maxSize},
                    {"background", BackgroundKindName(enrichment.background)},
                    {"backgroundFile", QString::fromStdString(enrichment.backgroundFile)},
                    {"backgroundCount", static_cast<double>(enrichment.backgroundCount)}};
}

// A session written before enrichment was kept lacks the section: the defaults then.
std::string ReadEnrichment(const QJsonObject& object, int, CSession& session) {
    if (!object.contains("enrichment")) {
        return {};
    }
    const QJsonObject enrichment = object["enrichment"].toObject();
    CEnrichmentSettings& settings = session.enrichment;
    if (!ReadStrings(enrichment["collections"], settings.collections)) {
        return "the enrichment's collections are not a list of files";
    }
    const auto smallest = WholeNumber(enrichment["categoryMin"], 0, INT_MAX);
    const auto largest = WholeNumber(enrichment["categoryMax"], 0, INT_MAX);
    if (!smallest || !largest) {
        return "the enrichment's category sizes are not whole numbers";
    }
    settings.bounds = {static_cast<int>(*smallest), static_cast<int>(*largest)};
    const QString kind = enrichment["background"].toString();
    using Kind = CEnrichmentBackground::Kind;
    // The name is checked before it is mapped, so the last branch of the choice below stands for
    // "loaded" alone and not for a misspelt name.
    if (kind != "loaded" && kind != "file" && kind != "count") {
        return "the enrichment's background " + Quoted(enrichment["background"]) +
               " is not loaded, file or count";
    }
    settings.background = kind == "file"    ? Kind::kList
                          : kind == "count" ? Kind::kCount
                                            : Kind::kLoaded;
    // The file's path is not tested here, not even when the background is "file"; a missing key
    // gives an empty path.
    settings.backgroundFile = enrichment["backgroundFile"].toString().toStdString();
    const auto count = WholeNumber(enrichment["backgroundCount"], 0, 999999999999);
    if (!count) {
        return "the enrichment's background count " + Quoted(enrichment["backgroundCount"]) +
               " is not a whole number";
    }
    settings.backgroundCount = static_cast<long>(*count);
    return {};
}

void WriteListedSets(const CSession& session, QJsonObject& object) {
    QJsonArray sets;
    for (const CSession::ListedSet& set : session.listedSets) {
        sets.append(QJsonObject{{"name", QString::fromStdString(set.name)},
                                {"elements", StringArray(set.elements)}});
    }
    // The key is written even for an empty list; the reader accepts both that and a file without
    // the key.
    object["listedSets"] = sets;
}

std::string ReadListedSets(const QJsonObject& object, int, CSession& session) {
    if (!object.contains("listedSets")) {
        return {};
    }
    if (!object["listedSets"].isArray()) {
        return "the sets added from element lists are not a list";
    }
    for (const QJsonValue& entry : object["listedSets"].toArray()) {
        const QJsonObject set = entry.toObject();
        // Each set is read into a local first and joins the session only when its name and
        // elements are both there.
        CSession::ListedSet listed;
        if (!set["name"].isString() || !ReadStrings(set["elements"], listed.elements)) {
            return "a set added from an element list lacks its name or elements";
        }
        listed.name = set["name"].toString().toStdString();
        session.listedSets.push_back(std::move(listed));
    }
    return {};
}

void WriteAttributes(const CSession& session, QJsonObject& object) {
    const CSession::AttributeSettings& attributes = session.attributes;
    // Without a table the whole section is left out, so the band, queries and colours are kept
    // only together with at least one table.
    if (attributes.files.empty()) {
        return;
    }
    QJsonArray files;
    for (const CAttributeFileChoice& choice : attributes.files) {
        files.append(QJsonObject{{"path", QString::fromStdString(choice.path)},
                                 {"key", QString::fromStdString(choice.key)},
                                 {"ignoreCase", choice.ignoreCase}});
    }
    QJsonArray colours;
    for (const COLORREF colour : attributes.queryColours) {
        // QColor's name() gives "#rrggbb" in this form, the only one ReadQueryColours accepts: red
        // 255, green 128, blue 0 is written as "#ff8000".
        colours.append(ToQColor(colour).name());
    }
    object["attributes"] = QJsonObject{{"files", files},
                                       {"band", QString::fromStdString(attributes.bandAttribute)},
                                       {"queries", StringArray(attributes.queries)},
                                       {"queryColours", colours}};
}

// "#rrggbb" per query; a file without them leaves the queries the colours of their places.
bool ReadQueryColours(const QJsonObject& attributes, std::vector<COLORREF>& colours) {
    if (!attributes.contains("queryColours")) {
        return true;
    }
    std::vector<std::string> names;
    if (!ReadStrings(attributes["queryColours"], names)) {
        return false;
    }
    for (const std::string& name : names) {
        const QColor colour(QString::fromStdString(name));
        // QColor also understands names such as "red" and short forms such as "#f80", so the
        // length and the leading sign are tested as well. "#f80" has 4 characters and is refused;
        // "#ff8000" has 7 and gives 255, 128, 0.
        if (name.size() != 7 || name[0] != '#' || !colour.isValid()) {
            return false;
        }
        colours.push_back(Rgb(colour.red(), colour.green(), colour.blue()));
    }
    return true;
}

// A session without attribute tables lacks the section.
std::string ReadAttributes(const QJsonObject& object, int, CSession& session) {
    if (!object.contains("attributes")) {
        return {};
    }
    const QJsonObject attributes = object["attributes"].toObject();
    CSession::AttributeSettings& settings = session.attributes;
    if (!attributes["files"].isArray() || !attributes["band"].isString() ||
        !ReadStrings(attributes["queries"], settings.queries)) {
        return "the attributes lack their tables, band or queries";
    }
    // Colours belong to queries by position, so the two lists must be equally long unless there
    // are no colours at all: three queries pass with three colours or none, but not with two.
    if (!ReadQueryColours(attributes, settings.queryColours) ||
        (!settings.queryColours.empty() &&
         settings.queryColours.size() != settings.queries.size())) {
        return "the queries' colours are not one \"#rrggbb\" per query";
    }
    // The tables are not opened here; only their descriptions are read, in file order.
    for (const QJsonValue& entry : attributes["files"].toArray()) {
        const QJsonObject file = entry.toObject();
        if (!file["path"].isString() || !file["key"].isString() || !file["ignoreCase"].isBool()) {
            return "an attribute table lacks its path, key or case rule";
        }
        settings.files.push_back({file["path"].toString().toStdString(),
                                  file["key"].toString().toStdString(),
                                  file["ignoreCase"].toBool()});
    }
    settings.bandAttribute = attributes["band"].toString().toStdString();
    return {};
}

// The sections in the order they are read; each owns its keys of the file's object.
const std::vector<CSessionSection>& SessionSections() {
    // Built once, on the first call, and shared by saving and loading. A section takes part in
    // both only when it is listed here, and its keys must differ from those of the others and from
    // "format", "version" and "import", since they lie in the same object.
    static const std::vector<CSessionSection> sections = {
        {WriteSets, ReadSets},
        {WriteColumns, ReadColumns},
        {WriteFilter, ReadFilter},
        {WriteIntersections, ReadIntersections},
        {WriteDiagram, ReadDiagram},
        {WriteShape, ReadShape},
        {WriteRanking, ReadRanking},
        {WriteEnrichment, ReadEnrichment},
        {WriteListedSets, ReadListedSets},
        {WriteAttributes, ReadAttributes},
    };
    return sections;
}

}  // namespace

std::string SessionToJson(const CSession& session) {
    QJsonObject object;
    object["format"] = kFormat;
    // The current version is written whatever file the session came from, so opening an older
    // session and saving it brings the file up to date.
    object["version"] = CSession::kVersion;
    object["import"] = RecordObject(session.import);
    for (const CSessionSection& section : SessionSections()) {
        section.write(session, object);
    }
    return QJsonDocument(object).toJson(QJsonDocument::Indented).toStdString();
}

// Returns either a session that passed every check or nothing; a partly read one never leaves this
// function. The error is empty on success.
std::optional<CSession> SessionFromJson(const std::string& text, std::string& error) {
    const auto parsed = ParseObject(text, error);
    if (!parsed) {
        error = "not a session file: " + error;
        return std::nullopt;
    }
    const QJsonObject& object = *parsed;
    // The format is tested before the version, so that some other JSON file is called no session
    // file instead of one of an unreadable version.
    if (object["format"].toString() != kFormat || !object["version"].isDouble()) {
        error = "not a session file: it lacks the format and version fields";
        return std::nullopt;
    }
    // A version such as 1.5 is refused too, as are those outside the range. The cast to int
    // further down relies on this check.
    const auto version =
        WholeNumber(object["version"], CSession::kOldestVersion, CSession::kVersion);
    if (!version) {
        error = "a session of version " +
                QString::number(object["version"].toDouble()).toStdString() +
                ", which this program does not read (it reads versions " +
                std::to_string(CSession::kOldestVersion) + " to " +
                std::to_string(CSession::kVersion) + ")";
        return std::nullopt;
    }
    CSession session;
    // The import is read before the sections, so when both are damaged the message speaks of the
    // import.
    const auto record = RecordFromObject(object["import"], error);
    if (!record) {
        error = "a damaged session: " + error;
        return std::nullopt;
    }
    session.import = *record;
    for (const CSessionSection& section : SessionSections()) {
        const std::string wrong = section.read(object, static_cast<int>(*version), session);
        // The first fault ends the reading; sections after it are not looked at.
        if (!wrong.empty()) {
            error = "a damaged session: " + wrong;
            return std::nullopt;
        }
    }
    error.clear();
    return session;
}

bool WriteSessionFile(const std::string& path, const CSession& session, std::string& error) {
    std::string reason;
    // The paths of the import go along as inputs, so a session cannot be saved over a data file it
    // was made from. The file layer's reason is kept apart and joined to the path below.
    if (SaveWholeFile(path, SessionToJson(session), reason, session.import.paths)) {
        return true;
    }
    error = "The session could not be saved to " + path + ": " + reason;
    return false;
}

std::optional<CSession> ReadSessionFile(const std::string& path, std::string& error) {
    // A plain open of a named pipe would wait for a writer; only regular files are read.
    QFile file(QString::fromStdString(path));
    // The order matters: the check of the path runs before the open, and the size is asked of the
    // open file. Testing the size before readAll keeps a huge file out of memory; one of exactly
    // the limit is still read.
    if (!CanOpenForReading(path) || !file.open(QIODevice::ReadOnly) ||
        file.size() > kMaxSessionBytes) {
        error = "The session " + path + " cannot be read.";
        return std::nullopt;
    }
    const QByteArray text = file.readAll();
    // readAll returns what it got even when reading fails part way, so the error state is asked
    // afterwards. Otherwise a read failure would be reported as damaged JSON.
    if (file.error() != QFileDevice::NoError) {
        error =
            "The session " + path + " cannot be read: " + file.errorString().toStdString() + ".";
        return std::nullopt;
    }
    std::string reason;
    auto session = SessionFromJson(text.toStdString(), reason);
    // The reason completes the sentence after "it is", as in "it is not a session file: it is not
    // a JSON object." On success the caller's error is left untouched, so the result, not the
    // error text, tells whether it worked.
    if (!session) {
        error = "The session " + path + " cannot be opened: it is " + reason + ".";
    }
    return session;
}
