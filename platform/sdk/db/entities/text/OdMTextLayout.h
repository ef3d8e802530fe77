#pragma once

#include <QString>

#include <functional>
#include <vector>

/// Breaks the contents of a multi-line text into the lines that are drawn.
namespace OdMTextLayout
{
struct Line
{
    QString text;
    double width = 0.0;
};

/// The contents without their formatting codes, with a line feed for each paragraph or column break (\P, \N) and the
/// character that each \U+ code numbers.
QString plainText(const QString& contents);

/// Wraps plain text between words so that lines fit a column; a column width of 0 wraps nothing.
std::vector<Line> breakLines(const QString& plain, double columnWidth,
                             const std::function<double(const QString&)>& measure);
} // namespace OdMTextLayout
