#pragma once
// Large numbers in the short style of idle games: "5.5", "1.23K", "1.50M", "2.50aa".

#include <string>

#include "framework/core/INorixService.h"

namespace norix {

class INumbersService : public virtual INorixService {
public:
    virtual std::string GetFormat(double value) = 0;
};

}  // namespace norix
