/*
 * Hands out 0, 1, 2 and so on from one counter.
 */
#include "platform/core/type_id.hpp"

namespace engine::detail {

int nextTypeId() {
    static int next = 0;
    return next++;
}

}  // namespace engine::detail
