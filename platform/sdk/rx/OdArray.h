/*
 * Adds the SDK's method names and index checks to std::vector. The accessors by position and the
 * methods that insert or remove at an index go through `checked`, so a bad index ends in an
 * OdError, not in std::out_of_range. Iterators and the inherited vector methods bypass that check.
 */
#pragma once

#include "sdk/rx/OdTypes.h"

#include <algorithm>
#include <vector>

/// Throws OdError_InvalidIndex; out of line, so that the checks stay small.
[[noreturn]] void odThrowInvalidIndex();

/// The SDK's array: a std::vector whose indexed access throws OdError_InvalidIndex on a bad index.
template <class T>
class OdArray : public std::vector<T>
{
    using Base = std::vector<T>;

public:
    using Base::Base;
    // Needed because inherited constructors do not include the default one, and the constructor
    // below suppresses the implicit one.
    OdArray() = default;
    OdArray(Base items) : Base(std::move(items)) {}

    // `decltype(auto)` passes on exactly what the vector returns, including the proxy object of
    // std::vector<bool>, to which a plain `T&` could not bind.
    decltype(auto) operator[](std::size_t index) { return Base::operator[](checked(index)); }
    decltype(auto) operator[](std::size_t index) const { return Base::operator[](checked(index)); }
    decltype(auto) at(std::size_t index) { return (*this)[index]; }
    decltype(auto) at(std::size_t index) const { return (*this)[index]; }
    decltype(auto) first() { return (*this)[0]; }
    decltype(auto) first() const { return (*this)[0]; }
    // On an empty array the subtraction wraps to the largest std::size_t, which `checked` rejects,
    // so this throws.
    decltype(auto) last() { return (*this)[this->size() - 1]; }
    decltype(auto) last() const { return (*this)[this->size() - 1]; }

    OdUInt32 length() const { return static_cast<OdUInt32>(this->size()); }
    bool isEmpty() const { return this->empty(); }
    const T* getPtr() const { return this->data(); }
    bool contains(const T& item) const { return std::find(this->begin(), this->end(), item) != this->end(); }

    void append(const T& item) { this->push_back(item); }
    void append(const OdArray& items) { this->insert(this->end(), items.begin(), items.end()); }
    void insertAt(std::size_t index, const T& item)
    {
        // The end is a valid place to insert but not a valid index, hence the separate case: with
        // 3 items, index 3 appends and index 4 throws.
        this->insert(index == this->size() ? this->end() : this->begin() + checked(index), item);
    }
    void removeAt(std::size_t index) { this->erase(this->begin() + checked(index)); }
    void removeLast() { removeAt(this->size() - 1); }
    /// Removes the first item equal to the given one, and tells whether there was one.
    bool remove(const T& item)
    {
        const auto found = std::find(this->begin(), this->end(), item);
        if (found == this->end())
            return false;
        this->erase(found);
        return true;
    }
    void reverse() { std::reverse(this->begin(), this->end()); }

private:
    std::size_t checked(std::size_t index) const
    {
        if (index >= this->size()) [[unlikely]]
            odThrowInvalidIndex();
        return index;
    }
};

using OdInt32Array = OdArray<OdInt32>;
using OdUInt8Array = OdArray<OdUInt8>;
using OdGeDoubleArray = OdArray<double>;
using OdGsMarkerArray = OdArray<OdGsMarker>;
