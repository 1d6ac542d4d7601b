#include "qt/SessionFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <iterator>

#include "core/import/LineReader.h"
#include "core/matrix/ColumnOrder.h"
#include "qt/SaveWholeFile.h"

namespace {

constexpr const char* kFormat = "tavrin-session";
// Session files are small; anything far larger is not one.
constexpr qint64 kMaxSessionBytes = 64 * 1024 * 1024;

QJsonArray StringArray(const std::vector<std::string>& strings) {
    QJsonArray array;
    for (const std::string& s : strings)
        array.append(QString::fromStdString(s));
    return array;
}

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

std::optional<CImportRecord> RecordFromObject(const QJsonValue& value, std::string& error) {
    error = "the import is not described";
    if (!value.isObject()) {
        return std::nullopt;
    }
    const QJsonObject object = value.toObject();
    CImportRecord record;
    if (!ImportKindFromName(object["kind"].toString().toStdString(), record.kind)) {
        error = "unknown kind of import '" + object["kind"].toString().toStdString() + "'";
        return std::nullopt;
    }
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

std::string ImportRecordToJson(const CImportRecord& record) {
    return Compact(RecordObject(record));
}

std::optional<CImportRecord> ImportRecordFromJson(const std::string& text, std::string& error) {
    const auto object = ParseObject(text, error);
    if (!object) {
        return std::nullopt;
    }
    return RecordFromObject(*object, error);
}

std::string SessionToJson(const CSession& session) {
    QJsonObject object;
    object["format"] = kFormat;
    object["version"] = CSession::kVersion;
    object["import"] = RecordObject(session.import);
    QJsonArray sets;
    for (const CSession::SetEntry& entry : session.sets) {
        QJsonObject set{{"name", QString::fromStdString(entry.name)}, {"ticked", entry.ticked}};
        if (!entry.label.empty()) {
            set["label"] = QString::fromStdString(entry.label);
        }
        sets.append(set);
    }
    object["sets"] = sets;
    object["columnOrder"] = QString::fromStdString(session.columnOrder);
    object["filter"] = QJsonObject{{"threshold", session.filterThreshold},
                                   {"grey", session.filterMode == FilterMode::Grey}};
    object["diagram"] =
        QJsonObject{{"kind", session.diagramKind == DiagramKind::kVenn ? "venn" : "fan"},
                    {"sets", StringArray(session.diagramSets)}};
    object["elementShape"] = session.elementShape == ElementShape::kSquares ? "squares" : "circles";
    return QJsonDocument(object).toJson(QJsonDocument::Indented).toStdString();
}

std::optional<CSession> SessionFromJson(const std::string& text, std::string& error) {
    const auto parsed = ParseObject(text, error);
    if (!parsed) {
        error = "not a session file: " + error;
        return std::nullopt;
    }
    const QJsonObject& object = *parsed;
    if (object["format"].toString() != kFormat || !object["version"].isDouble()) {
        error = "not a session file: it lacks the format and version fields";
        return std::nullopt;
    }
    const double version = object["version"].toDouble();
    if (version != CSession::kVersion) {
        error = "a session of version " + QString::number(version).toStdString() +
                ", which this program does not read (it reads version " +
                std::to_string(CSession::kVersion) + ")";
        return std::nullopt;
    }
    CSession session;
    const auto record = RecordFromObject(object["import"], error);
    if (!record) {
        error = "a damaged session: " + error;
        return std::nullopt;
    }
    session.import = *record;
    const auto damaged = [&error](const std::string& what) {
        error = "a damaged session: " + what;
        return std::nullopt;
    };
    if (!object["sets"].isArray()) {
        return damaged("the sets are not listed");
    }
    for (const QJsonValue& item : object["sets"].toArray()) {
        const QJsonObject entry = item.toObject();
        if (!entry["name"].isString() || !entry["ticked"].isBool()) {
            return damaged("a set lacks its name or tick");
        }
        session.sets.push_back({entry["name"].toString().toStdString(),
                                entry["label"].toString().toStdString(), entry["ticked"].toBool()});
    }
    session.columnOrder = object["columnOrder"].toString().toStdString();
    if (FindColumnOrder(session.columnOrder) == nullptr) {
        return damaged("unknown column ordering '" + session.columnOrder + "'");
    }
    const QJsonObject filter = object["filter"].toObject();
    if (!filter["threshold"].isDouble() || !filter["grey"].isBool() ||
        filter["threshold"].toInt() < 0) {
        return damaged("the filter lacks its threshold or mode");
    }
    session.filterThreshold = filter["threshold"].toInt();
    session.filterMode = filter["grey"].toBool() ? FilterMode::Grey : FilterMode::Hide;
    const QJsonObject diagram = object["diagram"].toObject();
    const QString kind = diagram["kind"].toString();
    session.diagramKind = kind == "venn" ? DiagramKind::kVenn : DiagramKind::kFan;
    if ((kind != "fan" && kind != "venn") || !ReadStrings(diagram["sets"], session.diagramSets) ||
        session.diagramSets.size() > 3) {
        return damaged("the diagram lacks its kind or sets");
    }
    const QString shape = object["elementShape"].toString();
    if (shape != "circles" && shape != "squares") {
        return damaged("unknown element shape '" + shape.toStdString() + "'");
    }
    session.elementShape = shape == "circles" ? ElementShape::kCircles : ElementShape::kSquares;
    error.clear();
    return session;
}

bool WriteSessionFile(const std::string& path, const CSession& session, std::string& error) {
    std::string reason;
    if (SaveWholeFile(path, SessionToJson(session), reason)) {
        return true;
    }
    error = "The session could not be saved to " + path + ": " + reason;
    return false;
}

std::optional<CSession> ReadSessionFile(const std::string& path, std::string& error) {
    // A plain open of a named pipe would wait for a writer; only regular files are read.
    QFile file(QString::fromStdString(path));
    if (!CanOpenForReading(path) || !file.open(QIODevice::ReadOnly) ||
        file.size() > kMaxSessionBytes) {
        error = "The session " + path + " cannot be read.";
        return std::nullopt;
    }
    std::string reason;
    auto session = SessionFromJson(file.readAll().toStdString(), reason);
    if (!session) {
        error = "The session " + path + " cannot be opened: it is " + reason + ".";
    }
    return session;
}
