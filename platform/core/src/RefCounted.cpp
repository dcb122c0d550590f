/*
 * Deletes a reference-counted object when its last reference is dropped.
 */
#include "kescore/RefCounted.h"

namespace kescore::utility {

RefCountedObject::~RefCountedObject() = default;

void RefCountedObject::DropReference() const
{
    if (--mCount == 0) delete this;
}

} // namespace kescore::utility
