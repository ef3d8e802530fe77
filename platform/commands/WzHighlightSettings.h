#pragma once

#include "sdk/db/OdDbEnums.h"

#include <functional>
#include <vector>

class CWzDocument;
class OdDbFullSubentPath;

/// How a command that is selecting wants the entity under the cursor to be highlighted.
struct CWzHighlightSettings
{
    /// Answers true when it has drawn the highlight of the path itself.
    using Handler = std::function<bool(const OdDbFullSubentPath&)>;

    /// Made on first use, and kept until `DeleteInstance`.
    static CWzHighlightSettings& GetInstance(const CWzDocument* document);
    static void DeleteInstance(const CWzDocument* document);

    bool nested = false;            ///< In a block reference, only the entity that was picked.
    bool inactiveViewports = false; ///< Also what is picked through a viewport that is not active.
    bool subentities = false;
    OdDb::SubentType subentityKind = OdDb::kNullSubentType; ///< The null type stands for any.
    std::vector<Handler> handlers;                          ///< Only the first is asked.
};
