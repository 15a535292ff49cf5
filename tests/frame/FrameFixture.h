#pragma once
// Tiny data folders for the start-up and the main window: the container and its ten tables
// with three records in each register table, one unit code, two personnel-file records, and the
// template hltemp with one record, so that a copy shows that the template's records came along.
#include <QByteArray>
#include <QMap>
#include <QString>

#include <string>

namespace engine {
class Workspace;
}

namespace fixture {

// Writes ROOT/data/... ; the template goes to ROOT/data/hltemp.dbf unless `withTemplate` is false.
bool writeDataFolder(const QString& root, bool withTemplate, std::string* error);
// The data folder of a start that got as far as the main window: written with its template,
// the result table made from it, and every table open in `workspace`.
bool openDataFolder(const QString& root, engine::Workspace& workspace, std::string* error);
// The jmeno of record `recno` of a register table in the fixture.
QString nameIn(const QString& table, int recno);
// Every file below ROOT with the digest of its bytes, to show that nothing was written.
QMap<QString, QByteArray> snapshot(const QString& root);

} // namespace fixture
