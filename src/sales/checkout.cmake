# The checkout page: finding the member, the walk-in customer, the member's
# lists and remark, and the consumption receipt.
target_sources(washbay_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/checkout.cpp ${CMAKE_CURRENT_LIST_DIR}/checkout.h
  ${CMAKE_CURRENT_LIST_DIR}/consumption_receipt.cpp ${CMAKE_CURRENT_LIST_DIR}/consumption_receipt.h
)
target_sources(washbay_gui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CheckoutPage.cpp ${CMAKE_CURRENT_LIST_DIR}/CheckoutPage.h
  ${CMAKE_CURRENT_LIST_DIR}/receipt_preview.cpp ${CMAKE_CURRENT_LIST_DIR}/receipt_preview.h
)
