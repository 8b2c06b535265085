# Counted consumption: uses of counted services spent at the counter.
target_sources(washbay_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/counted_consumption.cpp
  ${CMAKE_CURRENT_LIST_DIR}/counted_consumption.h)
target_sources(washbay_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TxfcsForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TxfcsForm.h)
