#pragma once

#include "store/outcome.h"

#include <functional>

class View;

// The delete button of a list: nothing on a closed or empty list; otherwise
// the deletion of its current row runs (it may refuse, or ask first), a
// refusal is shown, and the list is re-opened with the current row in place.
void DeleteCurrentRow(View& list, const std::function<Outcome()>& deletion);
