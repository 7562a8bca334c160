#include "factory/graph/InputNumberCheck.h"

#include "foundation/values/ValueParse.h"

#include <cmath>

std::string RefuseInputNumber(const std::string& subject, double number, ValueDomain domain)
{
    // A NaN compares false with every bound, so every domain's rule would take it.
    if (std::isnan(number))
        return subject + " is not a number.";
    // Infinity lies past every length and count; a field refuses it as too large.
    if (std::isinf(number))
        return subject + " is too large.";
    return RefuseOutsideDomain(domain, number, subject);
}
