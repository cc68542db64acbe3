#pragma once

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <utility>

namespace tavro::cli::test {

/// The bytes of a text database holding the entries, laid out as the editor writes it.
QByteArray textDatabase(const QList<std::pair<std::int32_t, QByteArray>> &entries);

/// The bytes of a car file with the given stride (164 or 168: car index, 200 or 204: car
/// cyclopedia) and one record per name, every byte outside the name fields a nonzero pattern
/// except the probe bytes that select the stride.
QByteArray carFile(int stride, const QList<QByteArray> &names);

/// Offset of the name field of car record `record` (counted from 1).
int carNameOffset(int stride, int record);

} // namespace tavro::cli::test
