#pragma once

#include <QtGlobal>

/// Marks what other modules may link against; every other symbol of the library is hidden.
#ifdef WZRenderBase_EXPORTS
#define WZRENDER_EXPORT Q_DECL_EXPORT
#else
#define WZRENDER_EXPORT Q_DECL_IMPORT
#endif
