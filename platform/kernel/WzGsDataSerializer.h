#pragma once

class CWzDocument;

/// A host's service that keeps graphics caches outside the process; it finishes its work before a regeneration.
class CWzGsDataSerializer
{
public:
    virtual ~CWzGsDataSerializer() = default;

    virtual bool HasPendingWork(CWzDocument* document) const = 0;
    virtual void FinishPendingWork(CWzDocument* document) = 0;
};

/// Null unless the host has set one, which it keeps owning.
CWzGsDataSerializer* GetGsDataSerializer();
void SetGsDataSerializer(CWzGsDataSerializer* serializer);
