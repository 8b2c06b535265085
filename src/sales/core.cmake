# The counter's operations: pricing and points rules, consumption numbers,
# the open bill and its lines, commission at sale, settlement.
target_sources(washbay_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/pricing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/consumption_number.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bill_lines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/commission.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settlement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pricing.h
  ${CMAKE_CURRENT_LIST_DIR}/consumption_number.h
  ${CMAKE_CURRENT_LIST_DIR}/bill_lines.h
  ${CMAKE_CURRENT_LIST_DIR}/commission.h
  ${CMAKE_CURRENT_LIST_DIR}/settlement.h)
