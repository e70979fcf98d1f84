# fish completion for hostmuster-cli. Keep the options and the armies in
# step with `hostmuster-cli --help` and `--list-armies`; the install tests
# compare them.

complete -c hostmuster-cli -f
# fish escapes the space of a name when it inserts it.
complete -c hostmuster-cli -l army -x -d 'army by name or number 1 to 13' \
    -a "Dwarf Empire Undead Chaos Orc 'High Elf' Kislev Brettonian Lizardmen Vampire 'Daemon Chaos' 'Dark Elf' Skaven"
complete -c hostmuster-cli -l army-file -r -F -d 'draw from the army in this army file'
complete -c hostmuster-cli -l points -x -d 'target army size, typed as in the window'
complete -c hostmuster-cli -l no-magic -d 'no random magic items'
complete -c hostmuster-cli -l orb -d 'try for the Orb of Majesty'
complete -c hostmuster-cli -l honours -d 'random battle honours'
complete -c hostmuster-cli -l max -x -d 'test maximum counts' -a 'normal double'
complete -c hostmuster-cli -l min -x -d 'force minimum counts' -a 'normal half'
complete -c hostmuster-cli -l seed -x -d 'draw press 1 from this seed'
complete -c hostmuster-cli -l runs -x -d 'press Generate this many times'
complete -c hostmuster-cli -l stats -d 'summarise the lists instead of printing them'
complete -c hostmuster-cli -l jobs -x -d 'with --stats, draw on this many threads'
complete -c hostmuster-cli -l format -x -d 'output format' -a 'text json markdown html'
complete -c hostmuster-cli -l output -r -F -d 'write the lists or summary to this file'
complete -c hostmuster-cli -l own -r -F -d 'draw only from the collection in this file'
complete -c hostmuster-cli -l keep -x -d 'keep a unit row at a count: ROW=COUNT'
complete -c hostmuster-cli -l verify -r -F -d 'draw a list file again and say whether it is genuine'
complete -c hostmuster-cli -l list-armies -d 'print the thirteen armies with their numbers'
complete -c hostmuster-cli -l export-army -x -d 'write a built-in army as an army file' \
    -a "Dwarf Empire Undead Chaos Orc 'High Elf' Kislev Brettonian Lizardmen Vampire 'Daemon Chaos' 'Dark Elf' Skaven"
complete -c hostmuster-cli -l offer -d 'player A: offer a game to draw together'
complete -c hostmuster-cli -l opponent -x -d 'with --offer: the inputs of player B, as the keys of a link'
complete -c hostmuster-cli -l answer -r -F -d 'player B: answer the offer in this file'
complete -c hostmuster-cli -l reveal -r -F -d 'player A: take the answer in this file and reveal'
complete -c hostmuster-cli -l accept -r -F -d 'player B: check the reveal in this file'
complete -c hostmuster-cli -l secrets -r -F -d 'where your side keeps its secrets'
complete -c hostmuster-cli -l lists -r -F -d 'also write the two lists with this prefix'
complete -c hostmuster-cli -l forget -x -a finished -d 'remove a finished draw from the secrets file'
complete -c hostmuster-cli -s h -l help -d 'print the help and exit'
complete -c hostmuster-cli -l version -d 'print the version and exit'
