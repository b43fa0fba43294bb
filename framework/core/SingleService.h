#pragma once
// One lookup slot per service interface, global to the process: a lookup is one read of it.
// The container fills it on registration and empties it through Remove on tear-down.

namespace norix {

class Service;

template <class TService>
class SingleService {
public:
    SingleService() = delete;

    static TService* Instance() { return _instance; }
    static void Remove() { _instance = nullptr; }

private:
    friend class Service;
    static inline TService* _instance = nullptr;
};

}  // namespace norix
