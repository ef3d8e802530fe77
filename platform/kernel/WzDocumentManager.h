#pragma once

#include <functional>
#include <vector>

class CWzDocument;
class CWzSelectionSet;
class OdDbDatabase;

/// Knows the open documents, which it does not own, and which of them is active.
class CWzDocumentManager
{
public:
    using SelectionSetFactory = std::function<CWzSelectionSet*(CWzDocument*, bool allowAbort, bool notify)>;

    const std::vector<CWzDocument*>& GetDocuments() const { return m_documents; }
    /// Null when no document holds the database. The pointer is only compared.
    CWzDocument* GetDocument(const OdDbDatabase* database) const;

    CWzDocument* GetActiveDocument() const { return m_activeDocument; }
    void SetActiveDocument(CWzDocument* document) { m_activeDocument = document; }

    /// Selection sets are implemented above the kernel, so the host says how to make one.
    void SetSelectionSetFactory(SelectionSetFactory factory) { m_selectionSetFactory = std::move(factory); }

private:
    friend class CWzDocument;

    std::vector<CWzDocument*> m_documents;
    CWzDocument* m_activeDocument = nullptr;
    SelectionSetFactory m_selectionSetFactory;
};
