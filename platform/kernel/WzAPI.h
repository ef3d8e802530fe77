#pragma once

#include "kernel/WzResbuf.h"
#include "sdk/db/OdDbObjectId.h"

class CWzDocument;

/// A document's side of the programming interface, which knows objects by entity name. The host makes one for each
/// document and may derive from it. Operations that can fail answer `kWzNormal` or `kWzError`.
class CWzAPI
{
public:
    explicit CWzAPI(const CWzDocument& document) : m_document(document) {}
    virtual ~CWzAPI() = default;

    /// A name is good for as long as its object's database lives. The null id has none.
    static int GetADSName(CWzEntityName& name, const OdDbObjectId& id);
    static int GetObjectId(OdDbObjectId& id, const CWzEntityName& name);

    /// The newest entity of the space being edited that is not erased.
    virtual int GetLastEntity(CWzEntityName& name) const;

    /// Whether an object passes a filter. The conditions of a filter must all hold; "<AND" ... "AND>", and likewise OR,
    /// XOR (of two) and NOT (of one), group them to any depth. A relational operator ("=", "!=", "<", "<=", ">", ">=",
    /// "*", "&", "&=") applies to the condition after it, and texts are wildcard patterns. A condition on a property
    /// that the object lacks is false, and so is a malformed filter.
    virtual bool MatchFilter(const CWzEntityName& name, const qrb_resbufW* filter) const;

private:
    const CWzDocument& m_document;
};
