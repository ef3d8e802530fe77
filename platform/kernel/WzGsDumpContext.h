#pragma once

#include <cstdint>

class OdGiDrawable;
template <class T>
class OdSmartPtr;

/// Turns the raw addresses in a saved view record back into objects. Only whoever saved the record knows which of
/// them are still alive, so the loader never follows one itself.
class CWzGsDumpContext
{
public:
    virtual ~CWzGsDumpContext() = default;

    /// The drawable that had this id and this Gs node when the record was saved; null when it is gone.
    virtual OdSmartPtr<OdGiDrawable> GetDrawable(std::uint64_t savedId, std::uint64_t savedNode) = 0;
};
