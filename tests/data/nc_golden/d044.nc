==== straight cuts, an arc and a 3D ramp ====
DEF TEST ( )

(PELO - CAD/CAM für Fräs-/Graviermaschinen)
(Ver.: 7.036.0 251211)
(Export "KUKA Roboter"  05.03.24  14:07:09 h )

;--------- Deklarationsteil ---------
EXT BAS (BAS_COMMAND :IN,REAL :IN )
DECL AXIS HOME

;---------- Initialisierung ---------
BAS (#INITMOV,0 )
;Initialisierung von Geschwindigkeiten,
;Beschleunigungen, $BASE, $TOOL, etc.
HOME={AXIS: A1 0,A2 -90,A3 90,A4 0,A5 0,A6 0}

;------------- Hauptteil ------------
PTP HOME  ; SAK-Fahrt, Homeposition

PTP {X 0 Y 0 Z 10}
PTP {Z 2}
PTP {X 10, Y 20}
LIN {Z -1 }
LIN {X 40}
LIN {Y 40}
LIN {X 10}
LIN {Y 20}
PTP {Z 2}
PTP {X 60, Y 10}
LIN {Z -1}
LIN {X 90}
CIRC {X 75, Y 25},{X 90, Y 40}
LIN {X 60}
PTP {Z 2}
PTP {X 20, Y 5}
LIN {Z 0}
LIN {X 30, Z -1}
LIN {X 40, Z -2}
LIN {X 50, Z -3}
LIN {X 70}
PTP {Z 10}
PTP {X 0, Y 0}

PTP HOME
END
==== two tools and a tool life ====
DEF TEST ( )

(PELO - CAD/CAM für Fräs-/Graviermaschinen)
(Ver.: 7.036.0 251211)
(Export "KUKA Roboter"  05.03.24  14:07:09 h )

;--------- Deklarationsteil ---------
EXT BAS (BAS_COMMAND :IN,REAL :IN )
DECL AXIS HOME

;---------- Initialisierung ---------
BAS (#INITMOV,0 )
;Initialisierung von Geschwindigkeiten,
;Beschleunigungen, $BASE, $TOOL, etc.
HOME={AXIS: A1 0,A2 -90,A3 90,A4 0,A5 0,A6 0}

;------------- Hauptteil ------------
PTP HOME  ; SAK-Fahrt, Homeposition

PTP {X 0 Y 0 Z 10}
PTP {Z 2}
PTP {X 10, Y 20}
LIN {Z -1 }
LIN {X 40}
LIN {Y 40}
PTP {Z 2}
PTP {}
LIN {Z -1}
LIN {X 10}
PTP {Z 2}
PTP {}
LIN {Z -1}
LIN {Y 20}
PTP {Z 2}
PTP {X 60, Y 10}
LIN {Z -1}
LIN {X 90}
PTP {Z 2}
PTP {}
LIN {Z -1}
CIRC {X 75, Y 25},{X 90, Y 40}
PTP {Z 2}
PTP {}
LIN {Z -1}
LIN {X 60}
PTP {Z 5}
PTP {X 20, Y 5}
LIN {Z 0 }
LIN {X 30, Z -1}
LIN {X 40, Z -2}
LIN {X 50, Z -3}
LIN {X 70}
PTP {Z 10}
PTP {X 0, Y 0}

PTP HOME
END
==== fitted circles ====
DEF TEST ( )

(PELO - CAD/CAM für Fräs-/Graviermaschinen)
(Ver.: 7.036.0 251211)
(Export "KUKA Roboter"  05.03.24  14:07:09 h )

;--------- Deklarationsteil ---------
EXT BAS (BAS_COMMAND :IN,REAL :IN )
DECL AXIS HOME

;---------- Initialisierung ---------
BAS (#INITMOV,0 )
;Initialisierung von Geschwindigkeiten,
;Beschleunigungen, $BASE, $TOOL, etc.
HOME={AXIS: A1 0,A2 -90,A3 90,A4 0,A5 0,A6 0}

;------------- Hauptteil ------------
PTP HOME  ; SAK-Fahrt, Homeposition

PTP {X 0 Y 0 Z 10}
PTP {Z 3}
PTP {X 40, Y 25}
LIN {Z -0.5 }
CIRC {X 24.509, Y 39.992},{X 10.032, Y 24.019}
CIRC {X 25.491, Y 10.008},{X 40, Y 25}
PTP {Z 3}
PTP {X 90}
LIN {Z -0.5}
CIRC {X 74.509, Y 10.008},{X 60.032, Y 25.981}
CIRC {X 75.491, Y 39.992},{X 90, Y 25}
PTP {Z 10}
PTP {X 0, Y 0}

PTP HOME
END
==== rotary wrap ====
DEF TEST ( )

(PELO - CAD/CAM für Fräs-/Graviermaschinen)
(Ver.: 7.036.0 251211)
(Export "KUKA Roboter"  05.03.24  14:07:09 h )

;--------- Deklarationsteil ---------
EXT BAS (BAS_COMMAND :IN,REAL :IN )
DECL AXIS HOME

;---------- Initialisierung ---------
BAS (#INITMOV,0 )
;Initialisierung von Geschwindigkeiten,
;Beschleunigungen, $BASE, $TOOL, etc.
HOME={AXIS: A1 0,A2 -90,A3 90,A4 0,A5 0,A6 0}

;------------- Hauptteil ------------
PTP HOME  ; SAK-Fahrt, Homeposition

PTP {X 0 Y 0 Z 10}
PTP {Z 2}
PTP {X 10, A57.296}
LIN {Z -1 }
LIN {X 40}
LIN {A114.592}
LIN {X 10}
LIN {A57.296}
PTP {Z 2}
PTP {X 60, A28.648}
LIN {Z -1}
LIN {X 90}
CIRC {X 75, Y 25},{X 90, A114.592}
LIN {X 60}
PTP {Z 2}
PTP {X 20, A14.324}
LIN {Z 0}
LIN {X 30, Z -1}
LIN {X 40, Z -2}
LIN {X 50, Z -3}
LIN {X 70}
PTP {Z 10}
PTP {X 0, Y 0}

PTP HOME
END
