#pragma once

#include "sdk/rx/OdTypes.h"

#include <QString>

/// The SDK's string: a QString, so that it crosses into Qt without a copy, with the SDK's own vocabulary added.
class OdString : public QString
{
public:
    static const OdString kEmpty;

    OdString() = default;
    OdString(QString text) : QString(std::move(text)) {}
    OdString(const char* utf8) : QString(QString::fromUtf8(utf8)) {}
    OdString(const OdChar* text, int length = -1) : QString(text ? fromWCharArray(text, length) : QString()) {}

    int getLength() const { return size(); }
    /// Compares without regard to case: negative, zero or positive.
    int iCompare(const OdString& other) const { return compare(other, Qt::CaseInsensitive); }
    OdString& makeUpper() { return *this = toUpper(); }
    const QString& toQString() const { return *this; }
};

inline const OdString OdString::kEmpty;

/// Orders names as symbol tables and dictionaries do.
struct OdStringLessNoCase
{
    bool operator()(const OdString& left, const OdString& right) const { return left.iCompare(right) < 0; }
};
