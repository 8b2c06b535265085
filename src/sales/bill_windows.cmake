# The counter's windows: the bill, the picking window, the price windows,
# the payment windows and the commission dialogs, with what they share.
target_sources(washbay_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/picked_goods.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picked_goods.h)
target_sources(washbay_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/TzjhyxfForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TzjhyxfForm.h
  ${CMAKE_CURRENT_LIST_DIR}/TxzxfspForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TxzxfspForm.h
  ${CMAKE_CURRENT_LIST_DIR}/TzdydjForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TzdydjForm.h
  ${CMAKE_CURRENT_LIST_DIR}/TxgdjForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TxgdjForm.h
  ${CMAKE_CURRENT_LIST_DIR}/TxjjzForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TxjjzForm.h
  ${CMAKE_CURRENT_LIST_DIR}/TlhjzForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TlhjzForm.h
  ${CMAKE_CURRENT_LIST_DIR}/TgzdForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TgzdForm.h
  ${CMAKE_CURRENT_LIST_DIR}/TygtcForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TygtcForm.h
  ${CMAKE_CURRENT_LIST_DIR}/TtcszForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TtcszForm.h
  ${CMAKE_CURRENT_LIST_DIR}/bill_lines_grid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bill_lines_grid.h
  ${CMAKE_CURRENT_LIST_DIR}/rate_price_fields.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rate_price_fields.h
  ${CMAKE_CURRENT_LIST_DIR}/key_actions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/key_actions.h
  ${CMAKE_CURRENT_LIST_DIR}/keys_through.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keys_through.h
  ${CMAKE_CURRENT_LIST_DIR}/scanner_input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scanner_input.h)
