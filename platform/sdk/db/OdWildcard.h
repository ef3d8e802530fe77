#pragma once

class OdString;

/// Whether the whole text matches one of the comma-separated patterns.
///
///     *  any run of characters     #  a digit     @  a letter     .  anything but a digit or a letter
///     ?  any character             [a-c] one of these             [~a-c] none of these
///     ~  in front: the opposite    `  takes the next character literally
bool odutWcMatch(const OdString& text, const OdString& patterns);
bool odutWcMatchNoCase(const OdString& text, const OdString& patterns);
