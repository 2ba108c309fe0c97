#include "text/cancellation.h"

namespace linvara {
namespace {

thread_local const CancelFlag* current = nullptr;

}  // namespace

CancelScope::CancelScope(const CancelFlag* flag) : outer_(current) { current = flag; }

CancelScope::~CancelScope() { current = outer_; }

bool CancelRequested() { return current != nullptr && current->Requested(); }

}  // namespace linvara
