# A test that runs the fake outside services (tests/support/FakeServices.h).
function(quorent_use_fakes target)
  target_link_libraries(${target} PRIVATE Qt6::Network)
  target_compile_definitions(${target} PRIVATE QUORENT_FAKES_DIR="${PROJECT_SOURCE_DIR}/tests/fakes")
endfunction()
