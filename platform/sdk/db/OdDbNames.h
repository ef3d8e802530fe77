#pragma once

/// The names of the standard table records.
inline constexpr const wchar_t* layerZeroNameStr = L"0";
inline constexpr const wchar_t* layerDefpointsNameStr = L"Defpoints";
inline constexpr const wchar_t* activeViewportNameStr = L"*Active";
