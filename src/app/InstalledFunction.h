#pragma once
// A function a higher layer installs once for a lower one to call (the lower
// layer cannot include the code behind it), from any thread. Installing a new
// one does not disturb a call already under way: a caller keeps its own
// reference for the length of the call.
#include <memory>
#include <mutex>

namespace lumora {

template <class F> class InstalledFunction {
public:
    void install(F function)
    {
        std::lock_guard lock(m_lock);
        m_function = function ? std::make_shared<const F>(std::move(function)) : nullptr;
    }
    // The installed function, or null when none is.
    std::shared_ptr<const F> get() const
    {
        std::lock_guard lock(m_lock);
        return m_function;
    }

private:
    mutable std::mutex m_lock;
    std::shared_ptr<const F> m_function;
};

} // namespace lumora
