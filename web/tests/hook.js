    // The test build's window onto the page, put into lumidrom.js in place
    // of its mark (the page itself has none): the clock of the typed search,
    // the core, the handler path with its failure message, and the state,
    // with the scenes drawn onto the drawing area and the substance choices
    // handled counted by wrapping the page's own handlers.
    let draws = 0;
    let choices = 0;
    {
        const renderer = PB5P;
        PB5P = function (...how) {
            renderer(...how);
            ++draws;
        };
        const chooseSubstance = LB6Click;
        LB6Click = function () {
            ++choices;
            chooseSubstance();
        };
    }
    window.lumidrom = {
        setClock(source) { clock = source; },
        get core() { return core; },
        handle,
        state: () => ({
            kind,
            entry: core ? core.selected() : -1,
            searchText: core ? core.searchText() : '',
            description,
            draws,
            choices,
        }),
        redraw: () => handle(PB5P),
        // The redraw's own drawing path (the core draws, the changed part
        // goes onto the drawing area) for a kind number and entry, without
        // the description.
        paint: (drawKind, entry) => drawScene(drawKind, entry),
        announcementPending: () => announcementTimer !== 0,
    };
