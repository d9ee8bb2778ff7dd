#pragma once

#include <QList>

#include <algorithm>
#include <cmath>
#include <functional>
#include <type_traits>

// Ordering of records. Every comparator of a record class answers an Ordering: Ascending when the
// receiver comes first, Descending when the other record comes first, Same when neither does.
// The numeric values are -1, 0 and +1, so an Ordering can be compared with 0 like a three-way
// result.
//
// House rule for comparators: compare the keys in the order the comparator's name lists them
// (compareValues gives Same on a tie so the next key can decide); on a tie of the last numeric key
// answer Descending, never Same (lastKey does that). Such a comparator answers Descending both
// ways for two records with equal keys, so it is not a strict order by itself: always sort with
// stableSort below, which treats those records as equal and keeps them in their input order.
namespace record
{

enum class Ordering : int {
    Ascending = -1,
    Same = 0,
    Descending = 1,
};

// Three-way comparison of one key. Reals order every NaN after every number; two NaNs are Same.
template <class T> Ordering compareValues(const T& a, const T& b)
{
    if constexpr (std::is_floating_point_v<T>) {
        const bool aNaN = std::isnan(a);
        const bool bNaN = std::isnan(b);
        if (aNaN || bNaN)
            return aNaN == bNaN ? Ordering::Same : (aNaN ? Ordering::Descending : Ordering::Ascending);
    }
    if (a < b)
        return Ordering::Ascending;
    if (b < a)
        return Ordering::Descending;
    return Ordering::Same;
}

// A key that is there comes before one that is not; two without it are the same.
inline Ordering comparePresence(bool mine, bool theirs)
{
    if (mine == theirs)
        return Ordering::Same;
    return mine ? Ordering::Ascending : Ordering::Descending;
}

// The answer for the last key of a comparator: a tie answers Descending.
inline Ordering lastKey(Ordering ordering)
{
    return ordering == Ordering::Same ? Ordering::Descending : ordering;
}

template <class T> Ordering compareLastKey(const T& a, const T& b)
{
    return lastKey(compareValues(a, b));
}

// Sorts with a comparator answering Ordering: a comes before b when cmp(a, b) is Ascending and
// cmp(b, a) is not. Records that compare equal that way keep their input order. cmp is either a
// callable taking two elements, or a member comparator (&Record::sortByX) applied through the
// elements, which may be records, pointers or smart pointers to records.
template <class Element, class Comparator> void stableSort(QList<Element>& list, Comparator cmp)
{
    auto order = [&cmp](const Element& a, const Element& b) -> Ordering {
        if constexpr (std::is_member_function_pointer_v<Comparator>) {
            if constexpr (std::is_invocable_v<Comparator, const Element&, const Element&>)
                return std::invoke(cmp, a, b);
            else
                return std::invoke(cmp, *a, *b);
        } else {
            return cmp(a, b);
        }
    };
    const auto before = [&order](const Element& a, const Element& b) {
        return order(a, b) == Ordering::Ascending && order(b, a) != Ordering::Ascending;
    };
    // A list already in order (a list as its rows are stored, mostly) is left as the sort would
    // leave it, after one pass.
    if (std::is_sorted(list.cbegin(), list.cend(), before))
        return;
    std::stable_sort(list.begin(), list.end(), before);
}

} // namespace record
