#pragma once

#include "sdk/db/OdDbFullSubentPath.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <variant>
#include <vector>

/// The paths of one selected entity, in ascending order and each once. Nearly every entity is selected by one path,
/// which the set holds in itself: a million selected entities then cost no million allocations for their paths. A
/// second path moves them all to an array. Adding or removing a path moves the others, so hold no iterator across
/// either.
class CWzSubentPathSet
{
public:
    using value_type = OdDbFullSubentPath;
    using const_iterator = const OdDbFullSubentPath*;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    const_iterator begin() const
    {
        if (const auto* one = std::get_if<OdDbFullSubentPath>(&m_paths))
            return one;
        const auto* many = std::get_if<Many>(&m_paths);
        return many ? many->data() : nullptr;
    }
    const_iterator end() const { return begin() + size(); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

    std::size_t size() const
    {
        if (std::holds_alternative<OdDbFullSubentPath>(m_paths))
            return 1;
        const auto* many = std::get_if<Many>(&m_paths);
        return many ? many->size() : 0;
    }
    bool empty() const { return size() == 0; }

    const_iterator upper_bound(const OdDbFullSubentPath& path) const { return std::upper_bound(begin(), end(), path); }
    const_iterator find(const OdDbFullSubentPath& path) const
    {
        const const_iterator found = std::lower_bound(begin(), end(), path);
        return found != end() && !(path < *found) ? found : end();
    }
    bool contains(const OdDbFullSubentPath& path) const { return find(path) != end(); }

    /// Where the path lies, and whether it is new.
    std::pair<const_iterator, bool> insert(OdDbFullSubentPath path)
    {
        const std::size_t place = std::size_t(std::lower_bound(begin(), end(), path) - begin());
        if (place < size() && !(path < begin()[place]))
            return {begin() + place, false};
        if (std::holds_alternative<std::monostate>(m_paths))
        {
            m_paths = std::move(path);
            return {begin(), true};
        }
        if (auto* one = std::get_if<OdDbFullSubentPath>(&m_paths))
        {
            Many both;
            both.push_back(std::move(*one));
            m_paths = std::move(both);
        }
        Many& many = std::get<Many>(m_paths);
        many.insert(many.begin() + std::ptrdiff_t(place), std::move(path));
        return {begin() + place, true};
    }

    /// How many paths were taken out: 0 or 1.
    std::size_t erase(const OdDbFullSubentPath& path)
    {
        const const_iterator found = find(path);
        if (found == end())
            return 0;
        if (std::holds_alternative<OdDbFullSubentPath>(m_paths))
            m_paths = std::monostate();
        else
        {
            Many& many = std::get<Many>(m_paths);
            many.erase(many.begin() + (found - begin()));
        }
        return 1;
    }

private:
    using Many = std::vector<OdDbFullSubentPath>;

    std::variant<std::monostate, OdDbFullSubentPath, Many> m_paths;
};
