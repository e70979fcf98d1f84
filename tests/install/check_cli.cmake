cmake_minimum_required(VERSION 3.22)
# Runs the installed hostmuster-cli: it must start from its installed place
# (no build-tree paths baked in) and behave as its help promises.

# Sets out, err and rc in the caller.
function(run_cli)
  execute_process(COMMAND "${CLI}" ${ARGN}
    OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr RESULT_VARIABLE result)
  set(out "${stdout}" PARENT_SCOPE)
  set(err "${stderr}" PARENT_SCOPE)
  set(rc "${result}" PARENT_SCOPE)
endfunction()

function(fail what)
  message(FATAL_ERROR "hostmuster-cli ${what}\nexit: ${rc}\nstdout:\n${out}\nstderr:\n${err}")
endfunction()

if(NOT EXISTS "${CLI}")
  message(FATAL_ERROR "not installed: ${CLI}")
endif()

run_cli(--help)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^Usage: hostmuster-cli \\[OPTION\\]\\.\\.\\.\n")
  fail("--help: expected exit 0 and the usage line")
endif()

run_cli(--version)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "hostmuster-cli ${VERSION}\n")
  fail("--version: expected exit 0 and \"hostmuster-cli ${VERSION}\"")
endif()

run_cli(--seed 5 --format json)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^{[^\n]*}\n$")
  fail("--seed 5 --format json: expected exit 0 and exactly one line")
endif()
string(JSON army ERROR_VARIABLE json_error GET "${out}" army)
if(json_error OR NOT army STREQUAL "Dwarf")
  fail("--seed 5 --format json: expected a JSON object with army Dwarf (${json_error})")
endif()

run_cli(--army Elves)
if(NOT rc EQUAL 2 OR NOT out STREQUAL "" OR NOT err MATCHES "^hostmuster-cli: [^\n]*\n$")
  fail("--army Elves: expected exit 2, no list and one line on stderr")
endif()
