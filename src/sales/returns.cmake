# Taking sales back: returns, deletion of a consumption, the refund method.
target_sources(washbay_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/booked_rows.cpp ${CMAKE_CURRENT_LIST_DIR}/booked_rows.h
  ${CMAKE_CURRENT_LIST_DIR}/refund_method.h
  ${CMAKE_CURRENT_LIST_DIR}/returns.cpp ${CMAKE_CURRENT_LIST_DIR}/returns.h
  ${CMAKE_CURRENT_LIST_DIR}/consumption_deletion.cpp ${CMAKE_CURRENT_LIST_DIR}/consumption_deletion.h
)
