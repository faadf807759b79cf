==== straight cuts, an arc and a 3D ramp ====
//PELO - CAD/CAM für Fräs-/Graviermaschinen
//Ver.: 7.036.0 251211
//Export "Röders RMS6 Gravur"  05.03.24  14:07:09 h 
//T1 FrS=0.1 FWi=30 SnR=3 FEt=1  V30
if $nutze1==1
N1 TT=1
S18000 M3
//
$Tooldia=0.2
$Tooltip=0
$Toolangle=30
$Tooldia2=1.355
$ZTIEFE=1
IF (( $Dia_Diff_d1 != 0 ) or ($rad_Diff_l1 != 0 ))
 Xcall $laenge
ENDIF
SH
G0 X0 Y0
G0 Z10
G0 X10 Y20
G0 Z2
G1 Z-1 F500 M8
G1 X40 F1500 M8
G1 Y40 M8
G1 X10 M8
G1 Y20 M8
G0 Z10
G0 X60 Y10
G0 Z2
G1 Z-1 F500 M8
G1 X90 F1500 M8
G2 I90.0000 J25.0000 Y40
G1 X60 M8
G0 Z10
G0 X20 Y5
G0 Z2
G1 Z0 M8
G1 X30 Z-1 M8
G1 X40 Z-2 M8
G1 X50 Z-3 M8
G1 X70 M8
M9
G0 Z10
G0 X20 Y5
G0 X0 Y0 Z10
Xcall $kontroll
EndIf
M30
==== two tools and a tool life ====
//PELO - CAD/CAM für Fräs-/Graviermaschinen
//Ver.: 7.036.0 251211
//Export "Röders RMS6 Gravur"  05.03.24  14:07:09 h 
//T1 FrS=0.1 FWi=30 SnR=3 FEt=1  V30
//T2 FrS=0.1 FWi=30 SnR=3 FEt=1.5  K2
if $nutze1==1
N1 TT=1
S18000 M3
//
$Tooldia=0.2
$Tooltip=0
$Toolangle=30
$Tooldia2=1.355
$ZTIEFE=1
IF (( $Dia_Diff_d1 != 0 ) or ($rad_Diff_l1 != 0 ))
 Xcall $laenge
ENDIF
SH
G0 X0 Y0
G0 Z10
G0 X10 Y20
G0 Z2
G1 Z-1 F500 M8
G1 X40 F1500 M8
G1 Y40 M8
G0 Z10
M9
Xcall $kontroll
EndIf
if $nutze2==1
N2 TT=11
S18000 M3
IF (( $Dia_Diff_d1 != 0 ) or ($rad_Diff_l1 != 0 ))
 Xcall $laenge
ENDIF
SH
G0 X40 Y40
G0 Z2
G1 Z-1 F500 M8
G1 X10 F1500 M8
G1 Y20 M8
G0 Z10
M9
Xcall $kontroll
EndIf
if $nutze3==1
N3 TT=21
S18000 M3
IF (( $Dia_Diff_d1 != 0 ) or ($rad_Diff_l1 != 0 ))
 Xcall $laenge
ENDIF
SH
G0 X60 Y10
G0 Z2
G1 Z-1 F500 M8
G1 X90 F1500 M8
G2 I90.0000 J25.0000 Y40
G0 Z10
M9
Xcall $kontroll
EndIf
if $nutze4==1
N4 TT=31
S18000 M3
IF (( $Dia_Diff_d1 != 0 ) or ($rad_Diff_l1 != 0 ))
 Xcall $laenge
ENDIF
SH
G0 X90 Y40
G0 Z2
G1 Z-1 F500 M8
G1 X60 F1500 M8
G0 Z10
M9
Xcall $kontroll
EndIf
if $nutze5==1
N5 TT=2
S12000 M3
//
$Tooldia=0.2
$Tooltip=0
$Toolangle=30
$Tooldia2=1.932
$ZTIEFE=1.5
IF (( $Dia_Diff_d1 != 0 ) or ($rad_Diff_l1 != 0 ))
 Xcall $laenge
ENDIF
SH
G0 X20 Y5
G0 Z5
G1 Z0 F1200 M8
G1 X30 Z-1 M8
G1 X40 Z-2 M8
G1 X50 Z-3 M8
G1 X70 M8
M9
G0 Z10
G0 X20 Y5
G0 X0 Y0 Z10
Xcall $kontroll
EndIf
M30
==== fitted circles ====
//PELO - CAD/CAM für Fräs-/Graviermaschinen
//Ver.: 7.036.0 251211
//Export "Röders RMS6 Gravur"  05.03.24  14:07:09 h 
//T2 FrS=0.1 FWi=30 SnR=3 FEt=0.5  R2
if $nutze1==1
N1 TT=2
S16000 M3
//
$Tooldia=0.2
$Tooltip=0
$Toolangle=30
$Tooldia2=0.777
$ZTIEFE=0.5
IF (( $Dia_Diff_d1 != 0 ) or ($rad_Diff_l1 != 0 ))
 Xcall $laenge
ENDIF
SH
G0 X0 Y0
G0 Z10
G0 X40 Y25
G0 Z3
G1 Z-0.5 F400 M8
G3 I24.9999 J25.0000 X10.032 Y24.019 F1200
G3 I24.9999 J24.9999 X40 Y25
G0 Z10
G0 X90 Y25
G0 Z3
G1 Z-0.5 F400 M8
G2 I74.9999 J24.9999 X60.032 Y25.981 F1200
G2 I74.9999 J25.0001 X90 Y25
M9
G0 Z10
G0 X90 Y25
G0 X0 Y0 Z10
Xcall $kontroll
EndIf
M30
==== rotary wrap ====
//PELO - CAD/CAM für Fräs-/Graviermaschinen
//Ver.: 7.036.0 251211
//Export "Röders RMS6 Gravur"  05.03.24  14:07:09 h 
//Zylinderdurchmesser:  40.000
//T1 FrS=0.1 FWi=30 SnR=3 FEt=1  V30
if $nutze1==1
N1 TT=1
S18000 M3
//
$Tooldia=0.2
$Tooltip=0
$Toolangle=30
$Tooldia2=1.355
$ZTIEFE=1
IF (( $Dia_Diff_d1 != 0 ) or ($rad_Diff_l1 != 0 ))
 Xcall $laenge
ENDIF
SH
G0 X0 Y0
G0 Z10
G0 X10 A57.296
G0 Z2
G1 Z-1 F500 M8
G1 X40 F1500 M8
G1 A114.592 M8
G1 X10 M8
G1 A57.296 M8
G0 Z10
G0 X60 A28.648
G0 Z2
G1 Z-1 F500 M8
G1 X90 F1500 M8
G2 I90.0000 J25.0000 A114.592
G1 X60 M8
G0 Z10
G0 X20 A14.324
G0 Z2
G1 Z0 M8
G1 X30 Z-1 M8
G1 X40 Z-2 M8
G1 X50 Z-3 M8
G1 X70 M8
M9
G0 Z10
G0 X20 Y5
G0 X0 Y0 Z10
Xcall $kontroll
EndIf
M30
