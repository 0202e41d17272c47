#pragma once
#include "platform/rect.h"
#include "xml2rtf/base/check.h"
#include "xml2rtf/base/safe_handle.h"

#include <cstdint>

template <class T>
struct TNode {
    TNode* next = nullptr;
    TNode* prev = nullptr;
    T* data = nullptr;
};

// Doubly linked list of element pointers with explicit positions. It owns its nodes, never its
// elements. Unlinked nodes are retired, not freed: a position kept across an unlink still reads
// its element, and a retired node is never handed out again.
template <class T>
class TSafeList {
public:
    using Node = TNode<T>;
    using Position = TSafeHandle<Node>;

    TSafeList() = default;
    TSafeList(const TSafeList&) = delete;
    TSafeList& operator=(const TSafeList&) = delete;
    virtual ~TSafeList()
    {
        RemoveAll();
        while (m_free) {
            Node* next = m_free->next;
            delete m_free;
            m_free = next;
        }
    }

    // A fresh node between the two positions; the neighbours are left for the caller to link.
    Position NewNode(Position prev, Position next)
    {
        Node* node = new Node;
        node->prev = prev.Get();
        node->next = next.Get();
        ++m_count;
        return node;
    }

    Position AddTail(T* element)
    {
        Node* node = NewNode(m_tail, nullptr).Get();
        node->data = element;
        if (m_tail)
            m_tail->next = node;
        else
            m_head = node;
        m_tail = node;
        return node;
    }

    Position AddHead(T* element)
    {
        Node* node = NewNode(nullptr, m_head).Get();
        node->data = element;
        if (m_head)
            m_head->prev = node;
        else
            m_tail = node;
        m_head = node;
        return node;
    }

    Position InsertBefore(Position position, T* element)
    {
        Node* p = position.Get();
        if (!p)
            return AddHead(element);
        Node* node = NewNode(p->prev, p).Get();
        node->data = element;
        if (p->prev)
            p->prev->next = node;
        else
            m_head = node;
        p->prev = node;
        return node;
    }

    Position InsertAfter(Position position, T* element)
    {
        Node* p = position.Get();
        if (!p)
            return AddTail(element);
        Node* node = NewNode(p, p->next).Get();
        node->data = element;
        if (p->next)
            p->next->prev = node;
        else
            m_tail = node;
        p->next = node;
        return node;
    }

    // Appends every element of other, in its order.
    void AddTail(const TSafeList& other)
    {
        RTF_CHECK(&other != this);
        for (Node* n = other.m_head; n; n = n->next)
            AddTail(n->data);
    }

    // First node after start (from the head when start is null) holding exactly this pointer.
    Position Find(const T* element, Position start = {}) const
    {
        for (Node* n = start.Get() ? start.Get()->next : m_head; n; n = n->next)
            if (n->data == element)
                return n;
        return {};
    }

    // Unlinks the first node holding the element; the element, or null when absent.
    T* Remove(const T* element)
    {
        Position position = Find(element);
        if (!position)
            return nullptr;
        T* data = position.Get()->data;
        Unlink(position);
        return data;
    }

    void Unlink(Position position)
    {
        Node* p = position.Get();
        if (!p)
            return;
        if (p == m_head)
            m_head = p->next;
        else
            p->prev->next = p->next;
        if (p == m_tail)
            m_tail = p->prev;
        else
            p->next->prev = p->prev;
        FreeNode(p);
    }

    // Retires a node already out of the chain; its prev and data keep their values.
    void FreeNode(Position position)
    {
        Node* p = position.Get();
        p->next = m_free;
        m_free = p;
        --m_count;
    }

    // Releases every linked node; the elements stay untouched, retired nodes stay retired.
    void RemoveAll()
    {
        for (Node* n = m_head; n;) {
            Node* next = n->next;
            delete n;
            n = next;
        }
        m_count = 0;
        m_tail = nullptr;
        m_head = nullptr;
    }

    Position GetHeadPosition() const { return m_head; }
    Position GetTailPosition() const { return m_tail; }

    // The element slot of the position's node; the position moves on.
    T*& GetNext(Position& position) const
    {
        Node* p = position.Get();
        RTF_CHECK(p != nullptr);
        position.Set(p->next);
        return p->data;
    }
    T*& GetPrev(Position& position) const
    {
        Node* p = position.Get();
        RTF_CHECK(p != nullptr);
        position.Set(p->prev);
        return p->data;
    }

    T*& GetHead() const
    {
        RTF_CHECK(m_head != nullptr);
        return m_head->data;
    }
    T*& GetTail() const
    {
        RTF_CHECK(m_tail != nullptr);
        return m_tail->data;
    }

    int32_t GetCount() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }

private:
    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    int32_t m_count = 0;
    Node* m_free = nullptr;
};

// Working list of rectangle copies; the copies belong to the list.
template <class = void>
class TRectList : public TSafeList<CRect> {
public:
    using TSafeList<CRect>::AddTail;
    ~TRectList() override
    {
        Position position = GetHeadPosition();
        while (position)
            delete GetNext(position);
    }
    Position AddTail(const CRect& rect) { return TSafeList<CRect>::AddTail(new CRect(rect)); }
};

class CRtfXmlText;

// The list of text elements used for lines, bands, columns and member lines. It records its
// class identity, so handles to it are verified.
class DebugRtfXmlTextList : public TSafeList<CRtfXmlText> {
public:
    DebugRtfXmlTextList() { TClassIdentity<DebugRtfXmlTextList>::Record(); }
    ~DebugRtfXmlTextList() override = default;
};
