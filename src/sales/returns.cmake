# Taking sales back: returns, deletion of a consumption, the refund method.
target_sources(washbay_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/booked_rows.cpp ${CMAKE_CURRENT_LIST_DIR}/booked_rows.h
  ${CMAKE_CURRENT_LIST_DIR}/refund_method.h
  ${CMAKE_CURRENT_LIST_DIR}/returns.cpp ${CMAKE_CURRENT_LIST_DIR}/returns.h
  ${CMAKE_CURRENT_LIST_DIR}/consumption_deletion.cpp ${CMAKE_CURRENT_LIST_DIR}/consumption_deletion.h
)
# The pieces the bill and return windows share, and the two return windows.
target_sources(washbay_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/bill_member_header.cpp ${CMAKE_CURRENT_LIST_DIR}/bill_member_header.h
  ${CMAKE_CURRENT_LIST_DIR}/goods_list_panel.cpp ${CMAKE_CURRENT_LIST_DIR}/goods_list_panel.h
  ${CMAKE_CURRENT_LIST_DIR}/member_password_window.h
  ${CMAKE_CURRENT_LIST_DIR}/ThythForm.cpp ${CMAKE_CURRENT_LIST_DIR}/ThythForm.h
  ${CMAKE_CURRENT_LIST_DIR}/TxztkfsForm.cpp ${CMAKE_CURRENT_LIST_DIR}/TxztkfsForm.h
)
