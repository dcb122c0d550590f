#pragma once

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include <atomic>
#include <utility>

namespace kescore::utility {

/// Base of objects that are held by boost::intrusive_ptr. The count starts at 0.
class RefCountedObject
{
public:
    RefCountedObject(const RefCountedObject&) = delete;
    RefCountedObject& operator=(const RefCountedObject&) = delete;

    friend void intrusive_ptr_add_ref(const RefCountedObject* inObject) { ++inObject->mCount; }
    friend void intrusive_ptr_release(const RefCountedObject* inObject) { inObject->DropReference(); }

    /// 0 while the object is being built or destroyed: taking a reference then would destroy it.
    int GetReferenceCount() const { return mCount; }

protected:
    RefCountedObject() = default;
    virtual ~RefCountedObject();

private:
    void DropReference() const;

    mutable std::atomic<int> mCount{0};
};

template <class T, class... Arguments>
boost::intrusive_ptr<T> MakeCounted(Arguments&&... inArguments)
{
    return boost::intrusive_ptr<T>(new T(std::forward<Arguments>(inArguments)...));
}

} // namespace kescore::utility
